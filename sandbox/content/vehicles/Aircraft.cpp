#include "sandbox/content/toolkit/DataFiles.h"
#include "sandbox/content/toolkit/Synthesis.h"
#include "sandbox/content/vehicles/VehicleBuilder.h"
#include "sandbox/content/vehicles/VehicleIds.h"

namespace Drovik::Sandbox {
namespace {

using namespace VehicleSurfaces;

const Color Rubber = Rgb(0x26272b), Metal = Rgb(0xb7bcc2), Dark = Rgb(0x3b3e44);

/// A slice across a body: its half width, and its underside and top, at `Z`.
struct Section {
    float Z, HalfWidth, Bottom, Top;
};

void AddBody(MeshBuilder& mesh, std::span<const Section> sections) {
    std::vector<Ring> rings;
    for (const Section& s : sections) {
        rings.push_back({{{-s.HalfWidth, s.Bottom, s.Z},
                          {s.HalfWidth, s.Bottom, s.Z},
                          {s.HalfWidth, s.Top, s.Z},
                          {-s.HalfWidth, s.Top, s.Z}}});
    }
    mesh.Loft(rings);
}

/// A rotor's blades through `hub` about the axis `axis`, still, and a disc that stands for them spinning.
MeshBuilder Blades(const Vector3& hub, const Quaternion& axisUp, float radius, float chord) {
    MeshBuilder blades = PlainMesh(Dark);
    blades.Place(hub, axisUp).Lathe({}, {{0.12f, -0.1f}, {0.12f, 0.1f}}, 8);
    blades.Box({-chord / 2, -0.02f, -radius}, {chord / 2, 0.02f, radius});
    return blades.Place({});
}

MeshBuilder Disc(const Vector3& hub, const Quaternion& axisUp, float radius) {
    MeshBuilder disc;
    disc.Use(Blur).Paint(Color(1)).Place(hub, axisUp).Lathe({}, {{radius, -0.01f}, {radius, 0.01f}}, 16);
    return disc.Place({});
}

/// A helicopter for four: the main rotor on its mast turns about y, the tail rotor about x, each still and blurred;
/// four points on the skids, 0.4 m above their feet, for the client's spheres to stand on.
std::string BuildHelicopter(std::string_view name) {
    constexpr float Height = 3, SkidX = 0.9f, Rest = 0.4f, MainRadius = 4.4f, TailRadius = 0.75f;
    const Vector3 mast(0, 2.7f, 0.1f), tailHub(0.22f, 1.95f, -5.2f);
    const Quaternion level{}, sideways = Math::Euler(0, 0, 90);
    VehicleBuilder heli(name, Height);
    MeshBuilder body = PaintedMesh();
    constexpr Section Cabin[] = {
        {-1.1f, 0.7f, 0.5f, 2.2f}, {0.6f, 0.78f, 0.5f, 2.25f}, {1.7f, 0.55f, 0.7f, 1.7f}, {2.1f, 0.2f, 0.95f, 1.3f}};
    AddBody(body, Cabin);
    AddBody(body, std::array<Section, 2>{{{-5.4f, 0.1f, 1.75f, 1.95f}, {-1.0f, 0.28f, 1.5f, 2.05f}}});
    body.Box({-0.05f, 1.9f, -5.5f}, {0.05f, 2.8f, -4.9f});
    body.Use(FrontGlass)
        .Paint(Color(1))
        .Face({{-0.5f, 1.05f, 1.9f}, {0.5f, 1.05f, 1.9f}, {0.5f, 1.6f, 1.55f}, {-0.5f, 1.6f, 1.55f}}, Math::Forward);
    body.Use({}).Paint(Metal).Box(mast - Vector3(0.1f, 0.5f, 0.1f), mast);
    for (const float side : {-SkidX, SkidX}) {
        AddBar(body, {side, 0.05f, -1.3f}, {side, 0.05f, 1.5f}, 0.04f);
        for (const float z : {-0.9f, 1.1f})
            AddBar(body, {side, 0.05f, z}, {side * 0.6f, 0.55f, z}, 0.03f);
    }
    heli.AddPart("FrontSeat", {0.35f, 1.3f, 0.9f});
    heli.AddPart("BackSeat", {0.35f, 1.3f, -0.3f});

    heli.AddNamedNode("static_rotor", mast, Blades(mast, level, MainRadius, 0.3f));
    heli.AddNamedNode("moving_rotor", mast, Disc(mast, level, MainRadius));
    heli.AddNamedNode("static_rotor2", tailHub, Blades(tailHub, sideways, TailRadius, 0.12f));
    heli.AddNamedNode("moving_rotor2", tailHub, Disc(tailHub, sideways, TailRadius));
    for (const auto& [point, x, z] : {std::tuple{"wheel_lf_dummy", -SkidX, 1.1f},
                                      {"wheel_rf_dummy", SkidX, 1.1f},
                                      {"wheel_lb_dummy", -SkidX, -0.9f},
                                      {"wheel_rb_dummy", SkidX, -0.9f}})
        heli.AddNamedNode(point, {x, Rest, z}, {});

    heli.AddCollider({-0.75f, 0.55f, -1.1f}, {0.75f, 2.2f, 2.0f});
    heli.AddCollider({-0.25f, 1.55f, -5.5f}, {0.25f, 2.05f, -1.1f});
    MeshBuilder distant = PaintedMesh();
    distant.Box({-0.75f, 0.5f, -1.1f}, {0.75f, 2.2f, 2.0f}).Box({-0.2f, 1.6f, -5.4f}, {0.2f, 2.0f, -1.1f});
    return heli.Finish(body, distant);
}

/// A steady light, or one that flashes for `pulse` seconds, between half and full brightness, with its controller.
int AddAeroplaneLight(VehicleBuilder& plane, const Vector3& at, const Color& color, float pulse = 0) {
    const int node = plane.AddNamedNode("light", at, {});
    plane.AddComponent(node, {{"type", "Light"}, {"color", color}, {"intensity", 2}, {"range", 6}});
    Json controller = {{"type", "AirplaneLightController"}, {"maxIntensity", 2}};
    if (pulse > 0) {
        controller.update({{"enablePulse", true},
                           {"pulseTime", pulse},
                           {"minIntensity", 0},
                           {"pulseCurve", Json::array({{0, 1}, {0.15f, 1}, {0.2f, 0}, {1, 0}})}});
    }
    plane.AddComponent(node, std::move(controller));
    return node;
}

/// A tank of fuel, the instruments, and lights that the pilot switches: red on the left wing's tip, green on the right
/// one's, and a beacon on the fin that flashes once a second.
void AddAeroplaneCompanions(VehicleBuilder& plane, float span, float wingY) {
    const Json lights = Json::array({AddAeroplaneLight(plane, {-span, wingY, 1.6f}, Rgb(0xff2a1a)),
                                     AddAeroplaneLight(plane, {span, wingY, 1.6f}, Rgb(0x1aff4a)),
                                     AddAeroplaneLight(plane, {0, 2.6f, -3.4f}, Rgb(0xfff2e0), 1)});
    plane.AddComponent(VehicleBuilder::Top,
                       {{"type", "AirplaneFuelTank"}, {"fuelCapacity", 26}, {"fuelBurnRate", 6.1f}});
    plane.AddComponent(VehicleBuilder::Top, {{"type", "AirplaneLightManager"}, {"lights", lights}});
    plane.AddComponent(VehicleBuilder::Top, {{"type", "AirplaneInformation"}});
}

/// A light aeroplane for two with a low wing and three wheels. Its centre of gravity is 1.62 m ahead of its middle,
/// between the nose wheel and the main wheels. The propeller's parts turn about their own y, which looks ahead.
std::string BuildAeroplane(std::string_view name) {
    constexpr float Height = 2.6f, Radius = 0.3f, Span = 5, WingY = 0.9f, WingFront = 2.4f, Hinge = 1.25f,
                    WingBack = 0.9f, AileronFrom = 2.8f, TailY = 1.35f;
    VehicleBuilder plane(name, Height);
    MeshBuilder body = PaintedMesh();
    constexpr Section Fuselage[] = {{-4.1f, 0.06f, 1.3f, 1.6f},
                                    {-0.4f, 0.5f, 0.65f, 1.75f},
                                    {1.2f, 0.58f, 0.6f, 1.95f},
                                    {2.9f, 0.52f, 0.7f, 1.55f},
                                    {3.75f, 0.38f, 0.85f, 1.45f}};
    AddBody(body, Fuselage);
    body.Use(SecondColor).Paint(Color(1));
    body.Box({-Span, WingY - 0.05f, Hinge}, {Span, WingY + 0.07f, WingFront});
    body.Box({-AileronFrom, WingY - 0.04f, WingBack}, {AileronFrom, WingY + 0.05f, Hinge}); // the flaps
    body.Box({-1.7f, TailY - 0.03f, -3.6f}, {1.7f, TailY + 0.04f, -3.0f});                  // the stabiliser
    body.Box({-0.04f, TailY, -3.7f}, {0.04f, 2.55f, -3.0f});                                // the fin
    body.Use(FrontGlass)
        .Paint(Color(1))
        .Face({{-0.5f, 1.55f, 2.75f}, {0.5f, 1.55f, 2.75f}, {0.5f, 1.93f, 1.85f}, {-0.5f, 1.93f, 1.85f}},
              Math::Forward);
    plane.AddPart("FrontSeat", {0.3f, 1.3f, 1.3f});

    const auto surface = [&](const Vector3& from, const Vector3& to) { return PaintedMesh(SecondColor).Box(from, to); };
    for (const float side : {-1.f, 1.f}) {
        const Vector3 inner(side * AileronFrom, WingY, Hinge);
        plane.AddNamedNode(side < 0 ? "aileron_l" : "aileron_r", inner,
                           surface({std::min(inner.x, side * Span), WingY - 0.04f, WingBack},
                                   {std::max(inner.x, side * Span), WingY + 0.05f, Hinge}));
    }
    plane.AddNamedNode("aileron_pos", {Span, WingY, Hinge}, {});
    plane.AddNamedNode("elevator_r", {0, TailY, -3.6f},
                       surface({-1.7f, TailY - 0.03f, -4.0f}, {1.7f, TailY + 0.04f, -3.6f}));
    plane.AddNamedNode("rudder", {0, TailY, -3.7f}, surface({-0.04f, TailY, -4.05f}, {0.04f, 2.55f, -3.7f}));
    plane.AddNamedNode("rudder_pos", {0, 2.55f, -3.7f}, {});

    const Vector3 nose(0, 1.15f, 3.75f), hub(0, 1.15f, 3.95f);
    plane.AddNamedNode("engine", nose, PlainMesh(Dark).Box({-0.36f, 0.85f, 3.3f}, {0.36f, 1.45f, 3.8f}));
    const Quaternion ahead = Math::FromToRotation(Math::Up, Math::Forward);
    plane.AddTurnedNode("propdom", hub, ahead,
                        PlainMesh(Metal).Lathe({}, {{0.16f, 0}, {0.1f, 0.14f}, {0.02f, 0.25f}}, 10));
    plane.AddTurnedNode("propdum", hub, ahead, PlainMesh(Dark).Box({-0.07f, 0.02f, -0.9f}, {0.07f, 0.06f, 0.9f}));

    // Each leg folds about its pivot; the wheels are on the legs.
    const auto leg = [&](std::string_view gear, std::string_view wheel, const Vector3& pivot, const Vector3& at) {
        MeshBuilder strut = PlainMesh(Metal);
        const int node = plane.AddNamedNode(gear, pivot, AddBar(strut, pivot, at, 0.035f));
        plane.AddNamedNode(wheel, at, WheelMesh(at, Radius, 0.14f, Rubber, Metal), node);
        return node;
    };
    const int noseLeg = leg("misc_a", "wheel_rf_dummy", {0, 0.8f, 3.3f}, {0, Radius, 3.4f});
    plane.AddNamedNode("wheel_lf_dummy", {0, Radius, 3.4f}, {}, noseLeg);
    leg("gear_l", "wheel_lb_dummy", {-1.1f, WingY - 0.05f, 1.0f}, {-1.3f, Radius, 1.0f});
    leg("gear_r", "wheel_rb_dummy", {1.1f, WingY - 0.05f, 1.0f}, {1.3f, Radius, 1.0f});

    AddAeroplaneCompanions(plane, Span, WingY);

    plane.AddCollider({-0.55f, 0.62f, -4.1f}, {0.55f, 1.9f, 3.8f});
    plane.AddCollider({-Span, WingY - 0.05f, WingBack}, {Span, WingY + 0.07f, WingFront});
    plane.AddCollider({-1.7f, TailY - 0.03f, -4.0f}, {1.7f, 2.55f, -3.0f});
    MeshBuilder distant = PaintedMesh();
    distant.Box({-0.5f, 0.65f, -4.1f}, {0.5f, 1.8f, 3.8f})
        .Box({-Span, WingY - 0.05f, WingBack}, {Span, WingY + 0.07f, WingFront});
    return plane.Finish(body, distant);
}

struct Aircraft {
    int Id;
    const char* Name; ///< of its model and its handling
    const char* Type;
    std::string (*Build)(std::string_view name);
};

constexpr Aircraft Fleet[] = {
    {VehicleIds::Helicopter, "helicopter", "heli", BuildHelicopter},
    {VehicleIds::Aeroplane, "aeroplane", "plane", BuildAeroplane},
};

/// A loop of `Seconds` that holds a whole number of every period in it.
std::string Drone(float hertz, float beat, float beatDepth, float hiss) {
    constexpr float Seconds = 2;
    Noise air(900);
    return SynthesizeWav(Seconds, [&](float time) {
        const float pulse = 1 - beatDepth + beatDepth * std::abs(Sine(beat / 2, time));
        const float tone = 0.5f * Sine(hertz, time) + 0.25f * Sine(2 * hertz, time);
        return 0.8f * pulse * (tone + hiss * air.Next());
    });
}

} // namespace

void AddAircraft(ResourceTree& tree) {
    for (const Aircraft& craft : Fleet) {
        tree.Add(ModelAddress(fmt::format("Vehicles/Models/{}", craft.Name)), craft.Build(craft.Name));
        DefinitionsFile(tree, "vehicles")["cars"][std::to_string(craft.Id)] = {
            {"type", craft.Type},  {"model", craft.Name}, {"handling", craft.Name},
            {"animGroup", "null"}, {"class", "normal"},   {"wheelScale", {{"front", 0}, {"rear", 0}}}};
    }
    tree.Add("Assets/Sounds/Vehicle/98/Engine.wav", Drone(40, 12, 0.7f, 0.6f)); // blades beating the air
    tree.Add("Assets/Sounds/Vehicle/132/Idle.wav", Drone(90, 30, 0.3f, 0.2f));  // a propeller before its engine
}

} // namespace Drovik::Sandbox
