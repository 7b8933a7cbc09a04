/*
 * Builds the shooting range's target and the wall behind it, and lists both as kinds of object.
 */
#include "sandbox/content/town/MapObject.h"

namespace Drovik::Sandbox::Town {
namespace {

void BuildTarget(MapObject& object, ObjectId) {
    constexpr float Post = 0.05f, Bottom = 1, Top = 1.8f, HalfWidth = 0.3f, Thickness = 0.04f;
    object.Mesh.Paint(Rgb(0x6b4e32));
    object.AddSolidBox({-Post, 0, -Thickness - 2 * Post}, {Post, Bottom, -Thickness});
    Canvas face(64, 64, Rgb(0xf2efe6));
    // From the largest spot to the smallest, as each covers the middle of the last: radii 0.45,
    // 0.34, 0.23 and 0.12, in red and white by turns.
    for (int ring = 0; ring < 4; ++ring)
        face.Spot({0.5f, 0.5f}, 0.45f - 0.11f * static_cast<float>(ring),
                  ring % 2 == 0 ? Rgb(0xd23a2c) : Rgb(0xf2efe6));
    object.Mesh.Use({.Name = "Target Face", .Png = face.ToPng()})
        .MapTexture({2 * HalfWidth, Top - Bottom}, {HalfWidth, Top, 0})
        .Panel({-HalfWidth, Bottom, 0}, {HalfWidth, Top, 0}, Math::Forward);
    // Back to a plain surface, or the board would carry the picture as well.
    object.Mesh.Use({}).Paint(Rgb(0xc9b48c));
    // Ends 1 mm behind the face so that the two don't flicker; the collider below reaches the face
    // itself.
    object.Mesh.Box({-HalfWidth, Bottom, -Thickness}, {HalfWidth, Top, -0.001f});
    object.AddCollider({-HalfWidth, Bottom, -Thickness}, {HalfWidth, Top, 0});
}

void BuildBackstop(MapObject& object, ObjectId) {
    constexpr float HalfLength = 12, Height = 3, HalfThickness = 0.3f;
    object.Mesh.Paint(Rgb(0x8d8a82));
    object.AddSolidBox({-HalfLength, 0, -HalfThickness}, {HalfLength, Height, HalfThickness});
    // The coping is only drawn: the wall collides up to 3 m.
    object.Mesh.Paint(Rgb(0x77736b))
        .Box({-HalfLength, Height, -HalfThickness - 0.05f}, {HalfLength, Height + 0.1f, HalfThickness + 0.05f});
}

} // namespace

std::vector<ObjectKind> RangeKinds() {
    return {
        {ObjectId::Target, "target", "Props", 60, 200, BuildTarget},
        {ObjectId::Backstop, "backstop", "Props", 120, 200, BuildBackstop},
    };
}

} // namespace Drovik::Sandbox::Town
