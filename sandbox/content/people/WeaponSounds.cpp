#include "sandbox/content/toolkit/ResourceTree.h"
#include "sandbox/content/toolkit/Synthesis.h"

namespace Drovik::Sandbox {
namespace {

/// A gun's report: a crack of hiss over a low thump.
struct Report {
    const char* Group;
    float Body;     ///< the thump's pitch, in hertz
    float Crack;    ///< how bright the hiss is, in hertz
    float Lifetime; ///< of the crack, in seconds
    float Loudness;
    bool Echoes;
};

constexpr Report Reports[] = {
    {"Pistol", 140, 5000, 0.035f, 0.9f, true},
    {"Silenced", 220, 1800, 0.02f, 0.45f, false},
    {"Shotgun", 75, 3000, 0.07f, 1, true},
    {"Rifle", 110, 8000, 0.04f, 1, true},
};

std::string Shot(const Report& report) {
    Noise crack(report.Crack);
    return SynthesizeWav(0.45f, [&](float time) {
        const float thump = Sine(report.Body * (1 - time), time) * Decay(time, report.Lifetime * 2);
        return report.Loudness * (1.4f * crack.Next() * Decay(time, report.Lifetime) + 0.7f * thump);
    });
}

/// The shot thrown back by what is around: later, longer and duller.
std::string Echo(const Report& report) {
    constexpr float Delay = 0.08f;
    Noise rumble(report.Crack / 8);
    return SynthesizeWav(
        1.2f, [&](float time) { return 0.8f * report.Loudness * rumble.Next() * Decay(time - Delay, 0.3f); });
}

/// A click of metal on metal.
std::string Click(float pitch) {
    Noise tick(6000);
    return SynthesizeWav(0.12f, [&](float time) {
        return 0.6f * tick.Next() * Decay(time, 0.006f) + 0.35f * Sine(pitch, time) * Decay(time, 0.02f);
    });
}

/// A blow landing on a body.
std::string Thump(float pitch) {
    Noise slap(1200);
    return SynthesizeWav(0.25f, [&](float time) {
        return 0.9f * Sine(pitch, time) * Decay(time, 0.04f) + 0.5f * slap.Next() * Decay(time, 0.015f);
    });
}

/// Air cut by a swing, swelling and fading.
std::string Whoosh(float seconds) {
    Noise low(500), high(1500);
    return SynthesizeWav(seconds, [&](float time) {
        const float t = time / seconds, swell = std::sin(Math::Pi * t) * std::sin(Math::Pi * t);
        return 0.7f * swell * Math::Lerp(low.Next(), high.Next(), t);
    });
}

std::string SoundPath(std::string_view group, std::string_view name) {
    return fmt::format("Weapons/{}/{}", group, name);
}

/// Adds the sound and gives its path, as a sound group lists it.
std::string AddSound(ResourceTree& tree, std::string_view group, std::string_view name, std::string bytes) {
    const std::string path = SoundPath(group, name);
    tree.Add(fmt::format("Assets/Sounds/{}.wav", path), std::move(bytes));
    return path;
}

} // namespace

void AddWeaponSounds(ResourceTree& tree) {
    Json& groups = tree.Table("Assets/Data/ItemSoundGroups.json");
    // In the reload clip's time: the magazine comes out, then goes in.
    const Json reload = {{{"path", AddSound(tree, "Common", "Magazine Out", Click(900))}, {"startTime", 0.35f}},
                         {{"path", AddSound(tree, "Common", "Magazine In", Click(650))}, {"startTime", 0.65f}}};
    for (const Report& report : Reports) {
        Json& group = groups[report.Group];
        group["Shot"] = Json::array({AddSound(tree, report.Group, "Shot", Shot(report))});
        if (report.Echoes)
            group["ShotEcho"] = Json::array({AddSound(tree, report.Group, "Echo", Echo(report))});
        group["Reload"] = reload;
    }
    const std::string hit = AddSound(tree, "Common", "Punch", Thump(90));
    groups["Fist"] = {{"Hit", {hit, AddSound(tree, "Common", "Punch Low", Thump(70))}},
                      {"Attack", {AddSound(tree, "Common", "Swing", Whoosh(0.3f))}}};
    groups["Melee"] = {{"Hit", {AddSound(tree, "Melee", "Hit", Thump(60)), hit}},
                       {"Attack", {AddSound(tree, "Melee", "Swing", Whoosh(0.4f))}}};
    // Its photographs are silent; winding on is a click.
    groups["Camera"] = {{"Reload", {SoundPath("Common", "Magazine In")}}};
}

} // namespace Drovik::Sandbox
