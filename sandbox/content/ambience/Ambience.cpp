/*
 * Paints the stars and the moon and fills the tables that drive the sky and the light. One list of
 * moods holds the look at five solar times, and the helpers turn its fields into curves and
 * gradients with a key for each mood, so sky, sun and ambient light change at the same moments.
 * The pictures use a random engine with a fixed seed and come out the same on each run. The clouds
 * come from Clouds.cpp, their settings by way of the sky table and their model through AddClouds.
 */
#include "sandbox/content/toolkit/Canvas.h"
#include "sandbox/content/toolkit/ResourceTree.h"

#include <random>

namespace Drovik::Sandbox {

void AddClouds(ResourceTree& tree);
Json CloudSettings();

namespace {

constexpr const char* StarsAddress = "Assets/Textures/Sky/Stars.png";
constexpr const char* MoonAddress = "Assets/Textures/Sky/Moon.png";

/// The look of the world with the sun at one height.
struct Mood {
    // The key's position on each curve; the list below runs in ascending order. CloudSettings
    // repeats the same five times by hand, so a time moved here has to move there too for the
    // clouds to keep step with the sky.
    float SolarTime;
    /// From below: the depths, the sea's edge, the horizon, and three bands of sky.
    std::array<uint32_t, 6> Front, Back;
    uint32_t Sun, Ambient;
    float Sunlight, Glow, Stars;
};

// clang-format off
constexpr Mood Moods[] = {
    {0.38f,  {0x08101C, 0x131E33, 0x23304F, 0x17213D, 0x0D152C, 0x060A1A},   // night
             {0x08101C, 0x131E33, 0x23304F, 0x17213D, 0x0D152C, 0x060A1A}, 0x000000, 0x333C58, 0,    0,    1},
    {0.44f,  {0x101A2E, 0x34385A, 0xC8785A, 0x74567A, 0x2C3564, 0x141D44},   // twilight
             {0x101A2E, 0x1E2848, 0x444470, 0x33396A, 0x1F2A58, 0x141D44}, 0xB0482C, 0x4C4C6C, 0,    0.5f, 0.4f},
    {0.476f, {0x1C2C48, 0x6A5870, 0xFFA458, 0xEE9478, 0x8880A8, 0x34508C},   // sunset
             {0x1C2C48, 0x44507C, 0xC898A8, 0x9C8CB4, 0x5C70A8, 0x34508C}, 0xFF8C48, 0x84788C, 0.7f, 0.9f, 0},
    {0.56f,  {0x24486C, 0x7888A0, 0xFFD8A0, 0xE8CCB4, 0x94ACD0, 0x4474BC},   // the golden hour
             {0x24486C, 0x5880A8, 0xD8D0D4, 0xACC0DC, 0x749CD4, 0x4474BC}, 0xFFCE94, 0x9898AC, 0.95f, 0.7f, 0},
    {0.68f,  {0x28587C, 0x6498BC, 0xDCEAF4, 0xB4D4F0, 0x7CB0E8, 0x4484D8},   // day
             {0x28587C, 0x5890B8, 0xCCE0F0, 0xA0C8EC, 0x68A4E4, 0x4484D8}, 0xFFF4E0, 0x9CA6BA, 0.85f, 0.45f, 0},
};
// clang-format on

/// A curve or a gradient with a key for each mood.
Json OverTheDay(auto valueOf) {
    // std::invoke takes a pointer to a member as well as a lambda. For &Mood::Stars the result is
    // [[0.38, 1], [0.44, 0.4], [0.476, 0], [0.56, 0], [0.68, 0]].
    Json keys = Json::array();
    for (const Mood& mood : Moods)
        keys.push_back(Json::array({mood.SolarTime, std::invoke(valueOf, mood)}));
    return keys;
}

Json GradientOf(uint32_t Mood::* color) {
    // Converted by Rgb first, since the bare member would go into the keys as a packed integer.
    return OverTheDay([&](const Mood& mood) { return Rgb(mood.*color); });
}

// Turns the table around: a mood lists its six bands, while the result has one gradient per band,
// running through the moods.
Json BandsOf(std::array<uint32_t, 6> Mood::* side) {
    Json bands = Json::array();
    for (size_t band = 0; band < 6; ++band)
        bands.push_back(OverTheDay([&](const Mood& mood) { return Rgb((mood.*side)[band]); }));
    return bands;
}

Json Always(const Json& value) {
    return Json::array({Json::array({0, value})});
}

// From 0 to 4095/4096 and never 1, so that PaintStars, which scales it by 512 and rounds down,
// gets pixels 0 to 511.
float Fraction(std::minstd_rand& random) {
    return static_cast<float>(random() % 4096) / 4096;
}

std::string PaintStars() {
    constexpr int Side = 512, Count = 260;
    Canvas canvas(Side, Side, Rgb(0));
    std::minstd_rand random;
    for (int i = 0; i < Count; ++i) {
        // Braces evaluate from left to right, so x is drawn before y. A star takes four draws in
        // all; one more or less would change the stars after it.
        const Vector2 place = glm::floor(Vector2{Fraction(random), Fraction(random)} * float{Side});
        const Color tint = Math::Lerp(Rgb(0xC0D4FF), Rgb(0xFFECD0), Fraction(random));
        const float rank = Fraction(random);
        // One pixel per star. Cubing the rank keeps most stars faint: a rank of 0.5 gives 0.3 +
        // 0.7 * 0.125, about 0.39, and only ranks near 1 come close to full brightness.
        canvas.Fill(place / float{Side}, (place + 1.f) / float{Side}, Shade(tint, 0.3f + 0.7f * rank * rank * rank));
    }
    return canvas.ToPng();
}

std::string PaintMoon() {
    constexpr int Side = 48;
    // The centre of each dark patch and, in z, its reach. The last argument of SmoothStep below is
    // 0 at half the reach and 1 at the full reach: for the first patch, at distances of 0.1 and
    // 0.2. The factors multiply, so patches that overlap darken each other.
    const Vector3 seas[] = {{0.36f, 0.32f, 0.2f}, {0.62f, 0.4f, 0.15f}, {0.28f, 0.6f, 0.16f}, {0.7f, 0.64f, 0.1f}};
    Canvas canvas(Side, Side, Color(1));
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const Vector2 place = Vector2(x, y) / float{Side};
            float brightness = 1;
            for (const Vector3& sea : seas)
                brightness *= Math::SmoothStep(0.76f, 1, 2 * Math::Distance(place, Vector2(sea)) / sea.z - 1);
            canvas.Fill(place, place + 1.f / Side, Shade(Color(1), brightness));
        }
    }
    return canvas.ToPng();
}

} // namespace

void AddAmbience(ResourceTree& tree) {
    tree.Add(StarsAddress, PaintStars());
    tree.Add(MoonAddress, PaintMoon());
    tree.Table("Assets/Configs/Ambience/SkyConfig.asset") = {{"FrontColorGradients", BandsOf(&Mood::Front)},
                                                             {"BackColorGradients", BandsOf(&Mood::Back)},
                                                             {"FrontBackDistribution", {-0.006, 0.002, 0.09, 0.3}},
                                                             {"Intensity", 1},
                                                             {"IntensityCurve", Always(1)},
                                                             {"MieScatteringIntensityCurve", OverTheDay(&Mood::Glow)},
                                                             {"StarIntensityCurve", OverTheDay(&Mood::Stars)},
                                                             {"SunDiscColorGradient", GradientOf(&Mood::Sun)},
                                                             {"MoonColorGradient", Always(Rgb(0xF4F2E4))},
                                                             {"MoonPhase", 0.22},
                                                             {"MoonScale", 0.035},
                                                             {"SunScale", 0.028},
                                                             {"StarsTexture", StarsAddress},
                                                             {"MoonTexture", MoonAddress},
                                                             {"Clouds", CloudSettings()}};
    // The sun's light takes its colour from the same field as the disc in the sky table, so the
    // two change together. The moon's curve has times of its own, apart from the moods.
    tree.Table("Assets/Configs/Ambience/LightingConfig.asset") = {
        {"SunIntesityCurve", OverTheDay(&Mood::Sunlight)},       {"SunColorGradient", GradientOf(&Mood::Sun)},
        {"MoonIntesityCurve", {{0.5, 0}, {0.65, 0.13}}},         {"MoonColorGradient", Always(Rgb(0xB4C8FF))},
        {"AmbientSkyColorGradient", GradientOf(&Mood::Ambient)}, {"AmbientIntensityCurve", Always(1)}};
    tree.Table("Assets/Configs/Ambience/ClearSky.asset") = {
        {"DirectLightIntensity", 1}, {"AmbientIntensityModifier", 1}, {"Clouds", {{"Brightness", 1}, {"Alpha", 0.85}}}};
    AddClouds(tree);
}

} // namespace Drovik::Sandbox
