#include "sandbox/content/toolkit/DataFiles.h"
#include "sandbox/content/toolkit/Synthesis.h"
#include "sandbox/content/vehicles/VehicleBuilder.h"
#include "sandbox/content/vehicles/VehicleIds.h"

namespace Drovik::Sandbox {
namespace {

using namespace VehicleSurfaces;

const Color Rubber = Rgb(0x26272b), Steel = Rgb(0xb7bcc2), Dark = Rgb(0x3b3e44), Saddle = Rgb(0x2e2a27);
constexpr float Rake = 30; ///< degrees that a steering head leans back, as the client turns a front wheel's ray

/// Where a steering axis that leans back by `Rake` through `hub` is at `height`.
Vector3 OnSteeringAxis(const Vector3& hub, float height) {
    return {hub.x, height, hub.z - (height - hub.y) * std::tan(glm::radians(Rake))};
}

/// A seat's part is where the client puts the sitter, above the cushion drawn under it.
void AddSaddle(VehicleBuilder& vehicle, MeshBuilder& chassis, std::string_view type, const Vector3& seat,
               const Vector3& size) {
    vehicle.AddPart(type, seat);
    const Vector3 top = seat - Math::Up * 0.08f;
    chassis.Use({}).Paint(Saddle).Box(top - size * Vector3(0.5f, 1, 0.5f), top + size * Vector3(0.5f, 0, 0.5f));
}

/// A lamp in front and one behind, in the middle: the client mirrors the right, which is the same.
void AddLamps(VehicleBuilder& vehicle, MeshBuilder& chassis, const Vector3& head, const Vector3& tail) {
    chassis.Use(HeadRightLights)
        .Paint(Color(1))
        .MapTexture(Vector2(LampMapTile), LampMapOrigin(HeadRightLights, head))
        .Box(head - Vector3(0.08f, 0.06f, 0), head + Vector3(0.08f, 0.06f, 0.04f));
    chassis.Use(BrakeLights)
        .Paint(Color(1))
        .MapTexture(Vector2(LampMapTile), LampMapOrigin(BrakeLights, tail))
        .Box(tail - Vector3(0.07f, 0.04f, 0.03f), tail + Vector3(0.07f, 0.04f, 0));
    vehicle.AddPart("HeadLights", head);
    vehicle.AddPart("TailLights", tail);
}

/// A bicycle for one: the frame, forks and bars that turn about the steering axis, and the chainset with its pedals,
/// which it turns as it is ridden and the pedals the other way, so that they stay level.
std::string BuildBicycle(std::string_view name) {
    constexpr float Radius = 0.3f, Height = 1.25f, Crank = 0.17f;
    const Vector3 front(0, Radius, 0.55f), rear(0, Radius, -0.5f), bracket(0, 0.3f, -0.2f), seat(0, 0.95f, -0.18f);
    const Vector3 head = OnSteeringAxis(front, 0.9f), bars(0, 1.2f, 0.23f);
    VehicleBuilder bike(name, Height);
    MeshBuilder frame = PaintedMesh();
    for (const auto& [from, to] : {std::pair{head, bracket}, {head, seat - Math::Up * 0.2f}, {bracket, seat}})
        AddBar(frame, from, to, 0.022f);
    for (const float side : {-0.05f, 0.05f}) {
        for (const Vector3& from : {bracket, seat - Math::Up * 0.2f})
            AddBar(frame, from + Math::Right * side, rear + Math::Right * side, 0.012f);
    }
    AddSaddle(bike, frame, "FrontSeat", seat, {0.14f, 0.05f, 0.26f});

    bike.AddNamedPart("FrontWheel", "wheel_front", front, WheelMesh(front, Radius, 0.05f, Rubber, Steel));
    bike.AddNamedPart("RearWheel", "wheel_rear", rear, WheelMesh(rear, Radius, 0.05f, Rubber, Steel));
    MeshBuilder forks = PaintedMesh();
    for (const float side : {-0.05f, 0.05f})
        AddBar(forks, head + Math::Right * side, front + Math::Right * side, 0.014f);
    bike.AddNamedNode("forks_front", head, forks);
    MeshBuilder handlebars = PlainMesh(Dark);
    AddBar(handlebars, head, bars, 0.016f)
        .Box(bars - Vector3(0.32f, 0.014f, 0.014f), bars + Vector3(0.32f, 0.014f, 0.014f));
    bike.AddNamedNode("handlebars", head, handlebars);

    MeshBuilder chainset = PlainMesh(Steel);
    chainset.Place(bracket, Math::Euler(0, 0, -90)).Lathe({}, {{0.1f, 0.03f}, {0.1f, 0.036f}}, 12).Place({});
    const Vector3 right(0.07f, 0, Crank), left(-0.07f, 0, -Crank);
    for (const Vector3& end : {right, left})
        AddBar(chainset, bracket + end * Vector3(1, 0, 0), bracket + end, 0.012f);
    const int crank = bike.AddNamedNode("chainset", bracket, chainset);
    for (const auto& [pedal, end] : {std::pair{"pedal_r", right}, {"pedal_l", left}}) {
        const Vector3 at = bracket + end + Vector3(end.x, 0, 0);
        bike.AddNamedNode(pedal, at,
                          PlainMesh(Dark).Box(at - Vector3(0.05f, 0.01f, 0.04f), at + Vector3(0.05f, 0.01f, 0.04f)),
                          crank);
    }

    bike.AddCollider({-0.12f, 0.4f, rear.z - 0.1f}, {0.12f, 1.0f, front.z});
    MeshBuilder distant = PaintedMesh();
    AddBar(distant, rear, front, 0.06f);
    distant.Box({-0.03f, 0.3f, -0.1f}, {0.03f, 1.1f, 0.1f});
    return bike.Finish(frame, distant);
}

/// A motorbike for two: the forks, mudguard and bars turn about the steering axis, and the swing-arm reaches back
/// from its pivot to the rear wheel, so that it looks straight ahead at rest.
std::string BuildMotorbike(std::string_view name) {
    constexpr float Radius = 0.32f, Height = 1.3f;
    const Vector3 front(0, Radius, 0.72f), rear(0, Radius, -0.68f), pivot(0, 0.42f, -0.15f);
    const Vector3 head = OnSteeringAxis(front, 1.0f);
    VehicleBuilder bike(name, Height);
    MeshBuilder body = PaintedMesh();
    body.Box({-0.16f, 0.85f, -0.1f}, {0.16f, 1.02f, 0.3f}); // the tank
    AddBar(body, head, pivot + Vector3(0, 0.4f, 0), 0.04f);
    body.Use({}).Paint(Dark).Box({-0.18f, 0.35f, -0.15f}, {0.18f, 0.8f, 0.32f}); // the engine
    body.Paint(Steel).Box({0.14f, 0.3f, -0.75f}, {0.22f, 0.4f, -0.1f});          // the exhaust
    body.Use(SecondColor).Paint(Color(1)).Box({-0.15f, 0.7f, -0.85f}, {0.15f, 0.82f, -0.1f});
    AddSaddle(bike, body, "FrontSeat", {0, 0.95f, -0.25f}, {0.28f, 0.06f, 0.42f});
    AddSaddle(bike, body, "BackSeat", {0, 1.0f, -0.65f}, {0.26f, 0.06f, 0.3f});
    AddLamps(bike, body, OnSteeringAxis(front, 0.95f) + Math::Forward * 0.1f, {0, 0.78f, -0.87f});

    bike.AddNamedPart("FrontWheel", "wheel_front", front, WheelMesh(front, Radius, 0.12f, Rubber, Steel));
    bike.AddNamedPart("RearWheel", "wheel_rear", rear, WheelMesh(rear, Radius, 0.16f, Rubber, Steel));
    MeshBuilder forks = PlainMesh(Steel);
    for (const float side : {-0.1f, 0.1f})
        AddBar(forks, head + Math::Right * side, front + Math::Right * side, 0.025f);
    bike.AddNamedNode("forks_front", head, forks);
    const Vector3 guard = front + Math::Up * (Radius + 0.05f);
    bike.AddNamedNode("mudguard", guard,
                      PaintedMesh().Box(guard - Vector3(0.08f, 0.02f, 0.3f), guard + Vector3(0.08f, 0.02f, 0.2f)));
    MeshBuilder swingArm = PlainMesh(Dark);
    for (const float side : {-0.12f, 0.12f})
        AddBar(swingArm, pivot + Math::Right * side, rear + Math::Right * side, 0.03f);
    bike.AddNamedNode("forks_rear", pivot, swingArm);
    const Vector3 bars = head + Vector3(0, 0.08f, -0.05f);
    bike.AddNamedNode(
        "handlebars", head,
        PlainMesh(Dark).Box(bars - Vector3(0.36f, 0.018f, 0.018f), bars + Vector3(0.36f, 0.018f, 0.018f)));

    bike.AddCollider({-0.2f, 0.45f, -0.85f}, {0.2f, 1.0f, 0.55f});
    MeshBuilder distant = PaintedMesh();
    distant.Box({-0.18f, 0.3f, -0.85f}, {0.18f, 1.0f, 0.5f});
    distant.Use({}).Paint(Rubber).Box({-0.06f, 0, rear.z - Radius}, {0.06f, 2 * Radius, front.z + Radius});
    return bike.Finish(body, distant);
}

/// A quad bike for two, whose rear wheels hang on a swing axle pivoted ahead of them, and whose front wheels hang on
/// arms pivoted inboard of them, so that the client can swing each from its wheels.
std::string BuildQuad(std::string_view name) {
    constexpr float Radius = 0.3f, Height = 1.2f, Track = 0.52f, FrontZ = 0.62f, RearZ = -0.6f;
    const Vector3 axlePivot(0, Radius + 0.05f, RearZ + 0.45f);
    VehicleBuilder quad(name, Height);
    MeshBuilder body = PaintedMesh();
    body.Box({-0.38f, 0.45f, -0.3f}, {0.38f, 0.8f, 0.55f});
    body.Use(SecondColor)
        .Paint(Color(1))
        .Box({-0.62f, 0.66f, 0.45f}, {0.62f, 0.72f, 0.9f})
        .Box({-0.62f, 0.66f, -0.9f}, {0.62f, 0.72f, -0.35f});
    body.Use({}).Paint(Dark).Box({-0.25f, 0.3f, -0.5f}, {0.25f, 0.5f, 0.5f});
    AddSaddle(quad, body, "FrontSeat", {0, 0.92f, -0.12f}, {0.3f, 0.08f, 0.45f});
    AddSaddle(quad, body, "BackSeat", {0, 0.98f, -0.52f}, {0.3f, 0.08f, 0.3f});
    AddLamps(quad, body, {0, 0.62f, 0.9f}, {0, 0.62f, -0.9f});

    for (const auto& [side, frontName, rearName] :
         {std::tuple{-1.f, "wheel_lf_dummy", "wheel_lb_dummy"}, {1.f, "wheel_rf_dummy", "wheel_rb_dummy"}}) {
        const std::string_view part = side < 0 ? "Left" : "Right";
        const Vector3 frontHub(side * Track, Radius, FrontZ), rearHub(side * Track, Radius, RearZ);
        quad.AddNamedPart(fmt::format("{}FrontWheel", part), frontName, frontHub,
                          WheelMesh(frontHub, Radius, 0.22f, Rubber, Steel));
        quad.AddNamedPart(fmt::format("{}BackWheel", part), rearName, rearHub,
                          WheelMesh(rearHub, Radius, 0.26f, Rubber, Steel));
        const Vector3 inboard(side * 0.16f, Radius, FrontZ);
        MeshBuilder arm = PlainMesh(Dark);
        AddBar(arm, inboard, frontHub - Math::Right * (side * 0.1f), 0.025f);
        quad.AddNamedNode(side < 0 ? "suspension_lf" : "suspension_rf", inboard, arm);
    }
    MeshBuilder axle = PlainMesh(Dark);
    AddBar(axle, {-Track, Radius, RearZ}, {Track, Radius, RearZ}, 0.03f);
    AddBar(axle, axlePivot, {0, Radius, RearZ}, 0.04f);
    quad.AddNamedNode("rear_axle", axlePivot, axle);
    const Vector3 head(0, 0.85f, 0.42f), bars(0, 1.0f, 0.36f);
    MeshBuilder handlebars = PlainMesh(Dark);
    AddBar(handlebars, head, bars, 0.02f).Box(bars - Vector3(0.38f, 0.02f, 0.02f), bars + Vector3(0.38f, 0.02f, 0.02f));
    quad.AddNamedNode("handlebars", head, handlebars);

    quad.AddCollider({-0.45f, 0.45f, -0.88f}, {0.45f, 0.85f, 0.88f});
    MeshBuilder distant = PaintedMesh();
    distant.Box({-0.45f, 0.4f, -0.9f}, {0.45f, 0.85f, 0.9f});
    distant.Use({}).Paint(Rubber).Box({-0.66f, 0, RearZ - Radius}, {0.66f, 2 * Radius, FrontZ + Radius});
    return quad.Finish(body, distant);
}

struct Rider {
    int Id;
    const char* Name; ///< of its model and its handling
    const char* Type;
    const char* AnimGroup;
    float WheelSize; ///< across
    std::string (*Build)(std::string_view name);
};

constexpr Rider Riders[] = {
    {VehicleIds::Bmx, "bmx", "bmx", "bmx", 0.6f, BuildBicycle},
    {VehicleIds::Motorbike, "motorbike", "bike", "bikes", 0.64f, BuildMotorbike},
    {VehicleIds::Quad, "quad", "quad", "quad", 0.6f, BuildQuad},
};

/// Tyres on tarmac: a hiss that rises and falls a little. It lasts a whole number of its swells, so it loops.
std::string RollingHiss() {
    constexpr float Seconds = 2, Swell = 1.5f;
    Noise hiss(2500);
    return SynthesizeWav(Seconds, [&](float time) { return 0.3f * (0.8f + 0.2f * Sine(Swell, time)) * hiss.Next(); });
}

} // namespace

void AddRiders(ResourceTree& tree) {
    for (const Rider& rider : Riders) {
        tree.Add(ModelAddress(fmt::format("Vehicles/Models/{}", rider.Name)), rider.Build(rider.Name));
        DefinitionsFile(tree, "vehicles")["cars"][std::to_string(rider.Id)] = {
            {"type", rider.Type},     {"model", rider.Name},
            {"handling", rider.Name}, {"animGroup", rider.AnimGroup},
            {"class", "normal"},      {"wheelScale", {{"front", rider.WheelSize}, {"rear", rider.WheelSize}}}};
        if (rider.Id != VehicleIds::Bmx)
            DefinitionsFile(tree, "vehicles")["cars"][std::to_string(rider.Id)]["engineSounds"] = "Bike";
    }
    tree.Add("Assets/Sounds/Vehicle/Bicycle/Rolling.wav", RollingHiss());
}

} // namespace Drovik::Sandbox
