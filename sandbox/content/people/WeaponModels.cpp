/*
 * Builds the models of guns, a camera, swung weapons and knuckles from boxes, turned profiles and
 * extruded outlines. Guns and the camera are drawn through GunMesh, which lets parts be given with
 * the barrel along +z and turns them into the hand's axes; swung weapons and knuckles are drawn in
 * the hand's axes directly. Each builder completes its mesh first, then gives it to a
 * ModelBuilder, adds child nodes where the weapon needs them, and returns what Finish gives.
 */
#include "sandbox/content/people/WeaponModels.h"

#include "sandbox/content/toolkit/ModelBuilder.h"

namespace Drovik::Sandbox {
namespace {

constexpr int RoundSides = 8;

/// Draws in the gun's axes (the barrel along +z, the grip at the origin) onto the hand's.
class GunMesh {
public:
    // Undoes the rotation of the aiming hand, so that what is drawn along +z points along +z again
    // once the hand is turned that way.
    explicit GunMesh(Hold hold) : m_Turn(Math::Inverse(RightHandWhenAiming(hold))) {}

    void Box(uint32_t color, const Vector3& from, const Vector3& to) {
        Mesh.Paint(Rgb(color)).Place(PalmOffset, m_Turn).Box(from, to);
    }

    /// Round along z, about the point (0, height).
    void Tube(uint32_t color, float height, float from, float to, float radius) {
        // The profile runs along y from 0, so it is first turned by 90 degrees onto z and moved to
        // `from`: a tube from 0.1 to 0.4 starts at z = 0.1 and is 0.3 long.
        Mesh.Paint(Rgb(color))
            .Place(PalmOffset + m_Turn * Vector3(0, height, from), m_Turn * Math::Euler(90, 0, 0))
            .Lathe({}, {{radius, 0}, {radius, to - from}}, RoundSides);
    }

    /// A child that looks along the barrel from that point.
    void AddMuzzle(ModelBuilder& model, const Vector3& place) const {
        // The same offset and turn as for the boxes keep the node in line with the drawn barrel.
        model.AddNode("Shot", ModelBuilder::Top, PalmOffset + m_Turn * place, m_Turn);
    }

    MeshBuilder Mesh;

private:
    Quaternion m_Turn;
};

} // namespace

std::string BuildGun(std::string_view name, Hold hold, const GunShape& shape) {
    constexpr float HalfWidth = 0.016f, GripDepth = 0.1f, GripLength = 0.035f;
    // The barrel's upper edge stays 6 mm below the body's top: a height of 0.04 and a bore of 0.01
    // put its axis at 0.024.
    const float bodyTop = shape.Height, boreHeight = bodyTop - shape.Bore - 0.006f;
    GunMesh gun(hold);
    gun.Box(shape.Furniture, {-HalfWidth, -GripDepth, -GripLength}, {HalfWidth, 0, GripLength / 2});
    gun.Box(shape.Metal, {-HalfWidth, 0, -GripLength - 0.02f}, {HalfWidth, bodyTop, shape.Receiver});
    // A barrel that ends inside the body is not drawn, but its Muzzle still places "Shot".
    if (shape.Muzzle > shape.Receiver)
        gun.Tube(shape.Metal, boreHeight, shape.Receiver, shape.Muzzle, shape.Bore);
    if (shape.Silencer > 0)
        gun.Tube(0x1d1e21, boreHeight, shape.Muzzle, shape.Muzzle + shape.Silencer, shape.Bore * 2.2f);
    // The butt begins at the body's rear, 0.055 m behind the grip, so a stock must reach further
    // than that for its corners to stay in order.
    if (shape.Stock > 0)
        gun.Box(shape.Furniture, {-HalfWidth, -0.05f, -shape.Stock}, {HalfWidth, bodyTop, -GripLength - 0.02f});
    if (shape.Magazine > 0)
        gun.Box(shape.Metal, {-HalfWidth * 0.8f, -shape.Magazine, 0.06f}, {HalfWidth * 0.8f, 0, 0.1f});

    ModelBuilder model(name);
    model.SetMesh(ModelBuilder::Top, gun.Mesh);
    gun.AddMuzzle(model, {0, boreHeight, shape.Muzzle + shape.Silencer});
    return model.Finish();
}

std::string BuildCamera(std::string_view name) {
    constexpr float LensFront = 0.085f;
    const Vector3 lens{-0.075f, 0.035f, 0.03f};
    GunMesh camera(Hold::Camera);
    camera.Box(0x303236, {-0.145f, 0, -0.03f}, {0.01f, 0.08f, 0.03f});
    camera.Box(0xc8c8c8, {-0.02f, 0.08f, -0.01f}, {0, 0.09f, 0.01f});
    camera.Tube(0x17181a, lens.y, lens.z, LensFront, 0.028f);

    ModelBuilder model(name);
    model.SetMesh(ModelBuilder::Top, camera.Mesh);
    camera.AddMuzzle(model, {lens.x, lens.y, LensFront});
    return model.Finish();
}

std::string BuildSwung(std::string_view name, const SwungShape& shape) {
    constexpr float GripRadius = 0.016f, Pommel = 0.1f;
    const Quaternion alongZ = Math::Euler(90, 0, 0);
    const Vector2 half = shape.Section / 2.f;
    MeshBuilder mesh;
    mesh.Paint(Rgb(shape.Grip))
        .Place(PalmOffset, alongZ)
        .Lathe({}, {{GripRadius, -Pommel}, {GripRadius, shape.Handle}}, RoundSides);
    mesh.Paint(Rgb(shape.Head));
    if (shape.Round) {
        // No Place here: the round head relies on the handle's placement and turn still holding.
        // It widens over the first 0.1 m, so Length has to exceed Handle by more than that.
        mesh.Lathe({}, {{GripRadius, shape.Handle}, {half.x, shape.Handle + 0.1f}, {half.x, shape.Length}}, RoundSides);
    } else {
        // Flat across x, widest at the hilt and pointed at the tip.
        const float side = -half.x, tip = shape.Length - 2 * shape.Section.y;
        // The outline lies in the y-z plane and is extruded over the thickness. With a section
        // 0.04 high and a length of 0.8, the upper edge sinks to y = 0.012 at z = 0.72, then
        // slants down to the point at y = -0.02, z = 0.8.
        mesh.Place(PalmOffset)
            .Extrude({{side, -half.y, shape.Handle},
                      {side, half.y, shape.Handle},
                      {side, half.y * 0.6f, tip},
                      {side, -half.y, shape.Length}},
                     {shape.Section.x, 0, 0});
    }

    ModelBuilder model(name);
    model.SetMesh(ModelBuilder::Top, mesh);
    const int hitBox = model.AddNode("HitBox");
    const float reach = shape.Length - shape.Handle;
    // A handle of 0.2 and a length of 0.8 give a box 0.6 long centred at 0.5, so it spans just the
    // striking part. PalmOffset is added because the mesh is shifted by it too.
    model.AddComponent(hitBox, {{"type", "BoxCollider"},
                                {"center", PalmOffset + Vector3(0, 0, shape.Handle + reach / 2)},
                                {"size", Vector3(shape.Section, reach)},
                                {"trigger", true}});
    return model.Finish();
}

std::string BuildKnuckles(std::string_view name) {
    constexpr float Across = 0.045f, Ring = 0.012f;
    MeshBuilder mesh;
    mesh.Paint(Rgb(0xb8a35a)).Box({0.085f, -Across, 0.02f}, {0.1f, Across, 0.035f});
    // Four rings, centred at -0.033, -0.011, 0.011 and 0.033, with gaps of 0.01 between them.
    // Halves are exact in a float, so the last step is not lost to rounding.
    for (float finger = -1.5f; finger <= 1.5f; ++finger)
        mesh.Box({0.09f, finger * 0.022f - Ring / 2, 0.035f}, {0.105f, finger * 0.022f + Ring / 2, 0.048f});
    ModelBuilder model(name);
    model.SetMesh(ModelBuilder::Top, mesh);
    return model.Finish();
}

} // namespace Drovik::Sandbox
