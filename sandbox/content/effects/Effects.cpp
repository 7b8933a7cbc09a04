#include "sandbox/content/toolkit/DataFiles.h"
#include "sandbox/content/toolkit/ModelBuilder.h"

#include <random>

namespace Drovik::Sandbox {
namespace {

/// Frames of a splash of blood, in rows from the top; the client plays them at 50 a second.
constexpr int SheetSide = 8, SheetFrames = SheetSide * SheetSide, CellPixels = 32;
constexpr int BloodVariants = 4;

/// A square facing +z, its picture filling it, turned and placed.
void AddQuad(MeshBuilder& mesh, const Vector3& middle, const Quaternion& turn, float size) {
    const float half = size / 2;
    mesh.Place(middle, turn)
        .MapTexture(Vector2(size), {half, half, 0})
        .Panel({-half, -half, 0}, {half, half, 0}, Math::Forward);
}

/// Three squares across each other, the first facing ahead, the others lying along +z from `ahead` on.
void AddCross(MeshBuilder& mesh, float size, float ahead) {
    AddQuad(mesh, {0, 0, ahead}, {}, size);
    for (const Quaternion& turn : {Math::Euler(0, 90, 0), Math::Euler(0, 90, 0) * Math::Euler(0, 0, 90)})
        AddQuad(mesh, {0, 0, ahead + size / 2}, turn, size);
}

/// Soft at its edge.
std::string Glow(const Color& color) {
    Canvas picture(32, 32, Color(Vector3(color), 0));
    for (float ring = 0; ring < 6; ++ring)
        picture.Spot({0.5f, 0.5f}, 0.5f - ring * 0.07f, Color(Vector3(color), color.a * 0.25f));
    return picture.ToPng();
}

/// How an effect's look runs its course, in seconds; the object itself stays a while longer.
struct Course {
    float Delay, Fading, Growth;
};

constexpr Course FlashCourse{0.03f, 0.04f, 1.4f}, SmokeCourse{0.05f, 0.6f, 2.5f}, SparkCourse{0.05f, 0.2f, 1.8f};
/// The client plays the sheet's 64 frames at 50 a second, and then only the last drop is left.
constexpr Course BloodCourse{1.28f, 0.3f, 1};

void AddCourse(ModelBuilder& model, const Course& course) {
    model.AddComponent(
        ModelBuilder::Top,
        {{"type", "Fade"}, {"delay", course.Delay}, {"seconds", course.Fading}, {"growth", course.Growth}});
}

std::string Effect(std::string_view name, const Surface& surface, float size, float ahead, const Course& course) {
    MeshBuilder mesh;
    mesh.Use(surface);
    AddCross(mesh, size, ahead);
    ModelBuilder model(name);
    model.SetMesh(ModelBuilder::Top, mesh);
    AddCourse(model, course);
    return model.Finish();
}

Surface Bright(const char* name, uint32_t color) {
    return {.Name = name,
            .Tint = Rgb(color, 0.9f),
            .Png = Glow(Rgb(color)),
            .Glow = Vector3(Rgb(color)),
            .Unlit = true,
            .DoubleSided = true};
}

/// Drops thrown out from the middle, shrinking and fading, until one last drop runs off.
std::string BloodSheet(int variant) {
    constexpr int Drops = 7;
    const Color blood = Rgb(0x8a0d0d);
    std::minstd_rand random(static_cast<unsigned>(variant + 1));
    const auto between = [&](float low, float high) {
        return Math::Lerp(low, high, static_cast<float>(random() % 1000) / 1000);
    };
    std::vector<Vector3> drops; // a direction and a speed, in cells over the splash
    for (int drop = 0; drop < Drops; ++drop) {
        const float angle = between(0, 2 * Math::Pi);
        drops.emplace_back(std::cos(angle), std::sin(angle), between(0.2f, 0.45f));
    }

    Canvas sheet(SheetSide * CellPixels, SheetSide * CellPixels, Color(Vector3(blood), 0));
    for (int frame = 0; frame < SheetFrames; ++frame) {
        const float t = static_cast<float>(frame) / (SheetFrames - 1), fade = 1 - t;
        const Vector2 cell(frame % SheetSide, frame / SheetSide);
        const auto at = [&](const Vector2& place) { return (cell + place) / static_cast<float>(SheetSide); };
        const float cellWidth = 1.f / SheetSide;
        sheet.Spot(at({0.5f, 0.5f + 0.3f * t * t}), cellWidth * (0.05f + 0.2f * fade * fade),
                   Color(Vector3(blood) * 0.8f, fade));
        for (const Vector3& drop : drops) {
            const Vector2 place = Vector2(0.5f) + Vector2(drop) * drop.z * std::sqrt(t) + Vector2(0, 0.2f * t * t);
            sheet.Spot(at(glm::clamp(place, 0.06f, 0.94f)), cellWidth * 0.06f * fade, Color(Vector3(blood), fade));
        }
    }
    return sheet.ToPng();
}

} // namespace

void AddEffects(ResourceTree& tree) {
    tree.Add(ModelAddress("Effects/MuzzleFire/Pistol"),
             Effect("MuzzleFire", Bright("Flame", 0xffc45a), 0.16f, 0, FlashCourse));
    // A faint, light wisp: seen against a wall, not a cloud that hides the shooter.
    const Surface smoke = {.Name = "Smoke",
                           .Tint = Rgb(0xd8d8d8, 0.22f),
                           .Png = Glow(Rgb(0xf0f0f0, 0.7f)),
                           .Unlit = true,
                           .DoubleSided = true};
    tree.Add(ModelAddress("Effects/MuzzleSmoke/Pistol"), Effect("MuzzleSmoke", smoke, 0.14f, 0.05f, SmokeCourse));
    tree.Add(ModelAddress("Effects/ShotImpact/Common"),
             Effect("ShotImpact", Bright("Spark", 0xfff0c0), 0.12f, 0, SparkCourse));
    for (int variant = 0; variant < BloodVariants; ++variant) {
        MeshBuilder mesh;
        mesh.Use({.Name = "Blood", .Tint = Rgb(0xffffff, 0.95f), .Png = BloodSheet(variant), .DoubleSided = true});
        AddQuad(mesh, {0, 0, 0.01f}, {}, 0.35f);
        const std::string name = fmt::format("Blood_{}", variant);
        ModelBuilder model(name);
        model.SetMesh(ModelBuilder::Top, mesh);
        AddCourse(model, BloodCourse);
        tree.Add(ModelAddress("Effects/ShotImpact/" + name), model.Finish());
    }
}

} // namespace Drovik::Sandbox
