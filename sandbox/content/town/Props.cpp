/*
 * Builds the props and plants and lists them with their draw and collision distances. Each builder
 * fills the object it is handed with a mesh to be seen and simpler shapes to collide with, in
 * metres around the object's origin; the lamp adds a light to its model. A surface or colour stays
 * in use until the next one is chosen, so the order of the calls decides what each shape looks
 * like. The id goes unused, as each builder makes a single kind.
 */
#include "sandbox/content/town/MapObject.h"

namespace Drovik::Sandbox::Town {
namespace {

constexpr auto Open = MeshBuilder::Ends::Open;
const Color Iron = Rgb(0x37474f), Wood = Rgb(0xb9824a), Bark = Rgb(0x76533a), Stone = Rgb(0xd8d2c4);
/// Crowns sway in the wind.
const Surface Leaves{.Name = "Leaves", .Extras = Json{{"shader", "Vegetation"}}};

void BuildCrate(MapObject& object, ObjectId) {
    // Two battens of 0.1 and four planks of 0.2 fill the side's width of 1. The first plank is
    // painted from 0.11 to 0.29 and the last from 0.71 to 0.89; the darker ground shows between
    // them.
    constexpr float Batten = 0.1f;
    Canvas side(64, 64, Shade(Wood, 0.8f));
    for (float plank = 0; plank < 4; ++plank)
        side.Fill({Batten + 0.2f * plank + 0.01f, Batten + 0.01f}, {Batten + 0.2f * plank + 0.19f, 0.99f - Batten},
                  Shade(Wood, 1.15f));
    object.Mesh.Use({.Name = "Planks", .Png = side.ToPng()}).MapTexture({1, 1}, {0.5f, 0, 0.5f});
    object.AddSolidBox({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f});
}

void BuildLamp(MapObject& object, ObjectId) {
    constexpr float Height = 6.5f, Reach = 1.6f;
    // The glass is the second surface of the mesh, after the iron, so its index is 1. A surface
    // added before it would shift this number, and the light would be paired with the wrong
    // material.
    constexpr int GlassSlot = 1;
    object.Mesh.Paint(Iron)
        .Lathe({}, {{0.13f, 0}, {0.07f, 1.2f}, {0.05f, Height}}, 4, Open)
        .Extrude({{0, Height - 0.05f, -0.1f}, {0.25f, Height, Reach + 0.4f}, {-0.25f, Height, Reach + 0.4f}},
                 {0, 0.12f, 0})
        .Use({.Name = "Lamp Glass", .Tint = Rgb(0xfff4d6)})
        .Paint(Color(1))
        .Lathe({0, Height, Reach}, {{0.2f, 0}, {0, -0.3f}}, 4, Open);
    // Only the post collides, not the arm above.
    object.AddPostCollider(0.1f, Height);

    // Pitched by 90 degrees to shine straight down, from 0.05 m below the glass, whose tip is at
    // Height - 0.3.
    const int light =
        object.Model.AddNode("Light", ModelBuilder::Top, {0, Height - 0.35f, Reach}, Math::Euler(90, 0, 0));
    object.Model.AddComponent(light, {{"type", "Light"},
                                      {"kind", "spot"},
                                      {"color", Rgb(0xffd9a0)},
                                      {"intensity", 3},
                                      {"range", 18},
                                      {"spotAngle", 135}});
    const Json glass = {{"Renderer", ModelBuilder::Top}, {"Index", GlassSlot}};
    object.Model.AddComponent(
        ModelBuilder::Top,
        {{"type", "LightModelData"}, {"Lights", Json::array({light})}, {"Materials", Json::array({glass})}});
}

void BuildBench(MapObject& object, ObjectId) {
    object.Mesh.Paint(Wood).Box({-0.9f, 0.42f, -0.22f}, {0.9f, 0.48f, 0.25f});
    object.AddSolidBox({-0.9f, 0.58f, -0.28f}, {0.9f, 0.9f, -0.22f});
    // The seat is drawn 0.06 m thick but collides right down to the ground, which also covers the
    // legs.
    object.AddCollider({-0.9f, 0, -0.28f}, {0.9f, 0.48f, 0.25f});
    for (const float x : {-0.75f, 0.69f})
        object.Mesh.Paint(Iron).Extrude({{x, 0, 0.22f}, {x, 0.42f, 0.15f}, {x, 0.8f, -0.27f}, {x, 0, -0.33f}},
                                        {0.06f, 0, 0});
}

// Call this before switching to Leaves, or the trunk would take on their surface and sway too.
// Only the trunk collides, so crowns can be walked through.
void AddTrunk(MapObject& object, float radius, float height) {
    object.Mesh.Paint(Bark).Lathe({}, {{radius, 0}, {radius * 0.7f, height}}, 4, Open);
    object.AddPostCollider(radius, height);
}

void BuildOak(MapObject& object, ObjectId) {
    AddTrunk(object, 0.25f, 3.2f);
    object.Mesh.Use(Leaves).Paint(Rgb(0x5c9e3f)).Lathe({}, {{0, 2.6f}, {2.3f, 3.9f}, {1.9f, 6}, {0, 7.3f}}, 6, Open);
}

void BuildBlossom(MapObject& object, ObjectId) {
    AddTrunk(object, 0.18f, 2.8f);
    object.Mesh.Use(Leaves).Paint(Rgb(0xf2a7bf)).Lathe({}, {{0, 2.4f}, {1.9f, 3.3f}, {1.4f, 4.8f}, {0, 5.4f}}, 5, Open);
}

void BuildPine(MapObject& object, ObjectId) {
    AddTrunk(object, 0.22f, 2.4f);
    // Not open like the other crowns, since this cone starts at its full width and its underside
    // can be seen from the ground.
    object.Mesh.Use(Leaves).Paint(Rgb(0x2f7348)).Lathe({}, {{2.3f, 2.2f}, {0, 7.2f}}, 6);
    // Still in Leaves, with only the colour changed. At 5.2 m the lower cone has narrowed to 0.92
    // m, so this one, 1.6 m there, stands out as a second tier.
    object.Mesh.Paint(Rgb(0x3a8553)).Lathe({}, {{1.6f, 5.2f}, {0, 9.8f}}, 6);
}

void BuildFountain(MapObject& object, ObjectId) {
    constexpr int Sides = 8;
    // Draws a profile and makes a collider of the same shape, so the two can't drift apart.
    const auto addSolid = [&](const Color& color, const std::vector<Vector2>& profile) {
        object.Mesh.Paint(color).Lathe({}, profile, Sides);
        object.Collision.AddMeshCollider(ModelBuilder::Top, MeshBuilder().Lathe({}, profile, Sides));
    };
    addSolid(Stone, {{5, 0}, {5, 0.55f}});
    addSolid(Stone, {{0.9f, 0.55f}, {0.45f, 2}, {2.1f, 2.7f}});
    addSolid(Stone, {{0.35f, 2.7f}, {0.2f, 3.8f}, {0.8f, 4.2f}, {0, 4.8f}});
    // Both waters lie 0.02 m above the stone beneath, so the surfaces don't flicker through each
    // other. They have no collider.
    object.Mesh.Paint(Rgb(0x58b4d8))
        .Face(Ring::Round({0, 0.57f, 0}, Vector2(4.5f), Sides).Points, Math::Up)
        .Face(Ring::Round({0, 2.72f, 0}, Vector2(1.85f), Sides).Points, Math::Up);
}

void BuildBollard(MapObject& object, ObjectId) {
    object.Mesh.Paint(Iron).Lathe({}, {{0.2f, 0}, {0.16f, 0.5f}, {0.28f, 0.7f}}, 6);
    object.AddPostCollider(0.2f, 0.7f);
}

void BuildContainer(MapObject& object, ObjectId) {
    Canvas ribs(16, 4, Rgb(0xd1603d));
    // The dark stripe takes 30% of a picture 0.4 m wide, so a side of 6 m shows 15 ribs.
    ribs.Fill({0, 0}, {0.3f, 1}, Rgb(0xa94a2e));
    object.Mesh.Use({.Name = "Ribs", .Png = ribs.ToPng()}).MapTexture({0.4f, 1});
    object.AddSolidBox({-3, 0, -1.2f}, {3, 2.6f, 1.2f});
}

void BuildPlatform(MapObject& object, ObjectId) {
    object.Mesh.Paint(Rgb(0xf0b93a));
    object.AddSolidBox({-2, -0.3f, -2}, {2, 0, 2});
}

void BuildHeart(MapObject& object, ObjectId) {
    constexpr float Back = -0.06f;
    object.Mesh.Paint(Rgb(0xe0303a));
    // The notch at the top makes the whole outline concave, while each half is convex. The halves
    // meet at x = 0.
    for (const float side : {-1.f, 1.f}) {
        std::vector<Vector3> half;
        for (const Vector2& point : {Vector2(0, -0.3f), {0.3f, 0.04f}, {0.29f, 0.2f}, {0.16f, 0.29f}, {0, 0.17f}})
            half.emplace_back(side * point.x, point.y, Back);
        object.AddSolidPrism(half, {0, 0, -2 * Back});
    }
}

void BuildHat(MapObject& object, ObjectId) {
    object.Mesh.Paint(Rgb(0x2b2b33)).Lathe({}, {{0.2f, 0}, {0.2f, 0.015f}, {0.125f, 0.02f}, {0.135f, 0.2f}}, 12);
    // The band lies about 6 mm outside the crown, enough to keep the crown from showing through.
    object.Mesh.Paint(Rgb(0xc8342c)).Lathe({}, {{0.131f, 0.02f}, {0.133f, 0.06f}}, 12, Open);
    object.AddPostCollider(0.13f, 0.2f);
}

} // namespace

// Small things get short draw distances. Placed in the town, a bollard at 40 shows from 120 m and
// an oak at 120 from 360 m.
std::vector<ObjectKind> PropKinds() {
    return {
        {ObjectId::Crate, "crate", "Props", 60, 200, BuildCrate},
        {ObjectId::Lamp, "lamp", "Props", 70, 200, BuildLamp},
        {ObjectId::Bench, "bench", "Props", 45, 200, BuildBench},
        {ObjectId::Oak, "oak", "Plants", 120, 200, BuildOak},
        {ObjectId::Blossom, "blossom", "Plants", 100, 200, BuildBlossom},
        {ObjectId::Pine, "pine", "Plants", 120, 200, BuildPine},
        {ObjectId::Fountain, "fountain", "Props", 100, 200, BuildFountain},
        {ObjectId::Bollard, "bollard", "Props", 40, 200, BuildBollard},
        {ObjectId::Container, "container", "Props", 100, 200, BuildContainer},
        {ObjectId::Platform, "platform", "Props", 100, 200, BuildPlatform},
        {ObjectId::Heart, "heart", "Props", 40, 200, BuildHeart},
        {ObjectId::Hat, "hat", "Props", 40, 200, BuildHat},
    };
}

} // namespace Drovik::Sandbox::Town
