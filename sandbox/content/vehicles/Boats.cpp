#include "sandbox/content/toolkit/DataFiles.h"
#include "sandbox/content/toolkit/Synthesis.h"
#include "sandbox/content/vehicles/VehicleBuilder.h"
#include "sandbox/content/vehicles/VehicleIds.h"

namespace Drovik::Sandbox {
namespace {

using namespace VehicleSurfaces;

const Color Fittings = Rgb(0x3b3e44), Cushion = Rgb(0xe8e2d0), Metal = Rgb(0xb7bcc2);

/// A slice across the hull, at heights from the lowest point of the keel. The last is at the bow, its beam 0.
struct HullSection {
    float Z;
    float Beam; ///< from the middle to the gunwale
    float Keel, Chine, Gunwale;
};

/// The part that steers a screw, with the screw on it twice: still, and as a spinning blur.
struct DriveNames {
    const char* Turning;
    const char* Moving;
    const char* Still;
};

class BoatBuilder {
public:
    /// The hull goes on the node `boat_hi`, the first below `Frames`, which the client leans against a roll.
    BoatBuilder(std::string_view name, float height, std::span<const HullSection> hull)
        : m_Vehicle(name, height), m_Middle(0, height / 2, 0) {
        AddHull(hull);
    }

    /// At the sitter's hips, on the right: the client mirrors it.
    void AddSeat(std::string_view type, const Vector3& hips) {
        m_Vehicle.AddPart(type, hips);
        for (const float x : {-hips.x, hips.x}) {
            m_Chassis.Use({})
                .Paint(Cushion)
                .Box({x - 0.24f, hips.y - 0.5f, hips.z - 0.2f}, {x + 0.24f, hips.y - 0.1f, hips.z + 0.3f})
                .Box({x - 0.22f, hips.y - 0.1f, hips.z - 0.3f}, {x + 0.22f, hips.y + 0.45f, hips.z - 0.18f});
        }
    }

    /// `leg` runs from the pivot down to the screw; `housing` is what stands above the pivot, if anything.
    void AddDrive(const DriveNames& names, const Vector3& pivot, const Vector3& screw, float radius, float housing,
                  int parent) {
        MeshBuilder leg;
        leg.Use({}).Paint(Fittings);
        leg.Box({pivot.x - 0.05f, screw.y - 0.05f, screw.z + 0.05f}, {pivot.x + 0.05f, pivot.y, pivot.z});
        if (housing > 0)
            leg.Box({pivot.x - 0.14f, pivot.y, pivot.z - 0.3f}, {pivot.x + 0.14f, pivot.y + housing, pivot.z + 0.02f});
        const int turning = m_Vehicle.AddNamedNode(names.Turning, pivot, leg, parent);
        m_Vehicle.AddNamedNode(names.Moving, screw, Disc(screw, radius), turning);
        m_Vehicle.AddNamedNode(names.Still, screw, Screw(screw, radius), turning);
    }

    /// A sloping pane from `bottom` back to `top`, as wide as `halfWidth` on each side.
    void AddWindscreen(float halfWidth, const Vector2& bottom, const Vector2& top) {
        m_Chassis.Use(FrontGlass).Paint(Color(1));
        const std::vector<Vector3> pane{{-halfWidth, bottom.y, bottom.x},
                                        {halfWidth, bottom.y, bottom.x},
                                        {halfWidth, top.y, top.x},
                                        {-halfWidth, top.y, top.x}};
        m_Chassis.Face(pane, Math::Forward).Face(pane, -Math::Forward);
    }

    void AddCabin(const Vector3& from, const Vector3& to) {
        m_Chassis.Use(SecondColor).Paint(Color(1)).Box(from, to);
        AddWindscreen(to.x - 0.1f, {to.z + 0.01f, Math::Lerp(from.y, to.y, 0.55f)}, {to.z + 0.01f, to.y - 0.12f});
        m_Vehicle.AddCollider(from, to);
        m_Distant.Use(SecondColor).Paint(Color(1)).Box(from, to);
    }

    MeshBuilder& Chassis() { return m_Chassis; }
    int Hull() const { return m_Hull; }

    std::string Finish() { return m_Vehicle.Finish(m_Chassis, m_Distant); }

private:
    void AddHull(std::span<const HullSection> sections) {
        std::vector<Ring> rings;
        MeshBuilder hull;
        hull.Use(FirstColor).Paint(Color(1)).MapTexture({2 * sections.back().Z, sections.back().Gunwale});
        for (const HullSection& s : sections) {
            const float chine = s.Beam * 0.85f;
            rings.push_back({{{0, s.Keel, s.Z},
                              {chine, s.Chine, s.Z},
                              {s.Beam, s.Gunwale, s.Z},
                              {-s.Beam, s.Gunwale, s.Z},
                              {-chine, s.Chine, s.Z}}});
        }
        hull.Loft(rings);
        hull.Use(SecondColor).Paint(Color(1));
        for (size_t i = 1; i < sections.size(); ++i) {
            const HullSection &a = sections[i - 1], &b = sections[i];
            const float lift = 0.005f;
            hull.Face({{-a.Beam, a.Gunwale + lift, a.Z},
                       {a.Beam, a.Gunwale + lift, a.Z},
                       {b.Beam, b.Gunwale + lift, b.Z},
                       {-b.Beam, b.Gunwale + lift, b.Z}},
                      Math::Up);
            const float beam = (a.Beam + b.Beam) / 2;
            m_Vehicle.AddCollider({-beam, std::min(a.Keel, b.Keel), a.Z}, {beam, std::max(a.Gunwale, b.Gunwale), b.Z});
            m_Distant.Use(FirstColor)
                .Paint(Color(1))
                .Box({-beam, std::min(a.Keel, b.Keel), a.Z}, {beam, std::max(a.Gunwale, b.Gunwale), b.Z});
        }
        m_Hull = m_Vehicle.AddNamedNode("boat_hi", m_Middle, hull);
    }

    static MeshBuilder Disc(const Vector3& hub, float radius) {
        MeshBuilder disc;
        disc.Use(Blur)
            .Paint(Color(1))
            .Place(hub, Math::Euler(90, 0, 0))
            .Lathe({}, {{radius, -0.01f}, {radius, 0.01f}}, 12);
        return disc;
    }

    static MeshBuilder Screw(const Vector3& hub, float radius) {
        constexpr int Blades = 3;
        MeshBuilder screw;
        screw.Use({}).Paint(Metal).Place(hub, Math::Euler(90, 0, 0)).Lathe({}, {{0.04f, -0.06f}, {0.04f, 0.06f}}, 6);
        for (int blade = 0; blade < Blades; ++blade) {
            screw.Place(hub, Math::Euler(0, 0, 360.f * blade / Blades) * Math::Euler(0, 20, 0))
                .Box({-0.035f, 0, -0.008f}, {0.035f, radius, 0.008f});
        }
        return screw.Place({});
    }

    VehicleBuilder m_Vehicle;
    Vector3 m_Middle; ///< what the hull leans about
    MeshBuilder m_Chassis, m_Distant;
    int m_Hull = -1;
};

constexpr DriveNames RightFlap{"boat_rearflap_right", "moving_prop", "static_prop"},
    LeftFlap{"boat_rearflap_left", "moving_prop2", "static_prop2"};
constexpr DriveNames RightRudder{"rudder", "move_prop", "static_prop"},
    LeftRudder{"rudder2", "move_prop2", "static_prop2"};

/// A rubber boat for two, with an outboard motor on each side of its transom, which turn to steer.
std::string BuildDinghy(std::string_view name) {
    constexpr float Height = 0.8f;
    constexpr HullSection Hull[] = {
        {-1.5f, 0.72f, 0.08f, 0.25f, 0.55f},
        {0.3f, 0.75f, 0, 0.25f, 0.55f},
        {1.1f, 0.55f, 0.1f, 0.32f, 0.62f},
        {1.5f, 0, 0.35f, 0.5f, 0.7f},
    };
    BoatBuilder boat(name, Height, Hull);
    boat.AddSeat("FrontSeat", {0.36f, 0.78f, -0.75f});
    for (const auto& [names, side] : {std::pair{RightFlap, 1.f}, {LeftFlap, -1.f}})
        boat.AddDrive(names, {side * 0.3f, 0.55f, -1.5f}, {side * 0.3f, 0.05f, -1.72f}, 0.13f, 0.32f, boat.Hull());
    return boat.Finish();
}

/// A speedboat: two stern drives, a windscreen before the front seats, and a bench behind them.
std::string BuildJetmax(std::string_view name) {
    constexpr float Height = 2.5f;
    constexpr HullSection Hull[] = {
        {-4.25f, 1.15f, 0.2f, 0.55f, 1.25f}, {-1, 1.25f, 0, 0.5f, 1.3f},    {2, 1.05f, 0.1f, 0.6f, 1.4f},
        {3.6f, 0.55f, 0.45f, 0.9f, 1.5f},    {4.25f, 0, 0.9f, 1.2f, 1.55f},
    };
    BoatBuilder boat(name, Height, Hull);
    boat.AddSeat("FrontSeat", {0.5f, 1.78f, 0});
    boat.AddSeat("BackSeat", {0.55f, 1.78f, -2.1f});
    boat.AddWindscreen(1.05f, {1.1f, 1.38f}, {0.75f, 1.95f});
    boat.Chassis().Use({}).Paint(Fittings).Box({0.3f, 1.3f, 0.6f}, {0.7f, 1.6f, 0.85f});
    for (const auto& [names, side] : {std::pair{RightRudder, 1.f}, {LeftRudder, -1.f}})
        boat.AddDrive(names, {side * 0.35f, 0.35f, -4.25f}, {side * 0.35f, 0, -4.62f}, 0.2f, 0, VehicleBuilder::Frames);
    return boat.Finish();
}

/// A fishing boat with a wheelhouse; the client hangs its rudder below the hull itself.
std::string BuildReefer(std::string_view name) {
    constexpr float Height = 3.2f;
    constexpr HullSection Hull[] = {
        {-5, 1.6f, 0.5f, 1.2f, 2.1f},   {-2, 1.8f, 0, 0.9f, 2},   {2.5f, 1.6f, 0.1f, 1, 2.2f},
        {4.3f, 0.8f, 0.5f, 1.4f, 2.5f}, {5, 0, 1.2f, 1.9f, 2.6f},
    };
    BoatBuilder boat(name, Height, Hull);
    boat.AddCabin({-1.1f, 2.05f, -1}, {1.1f, 3.2f, 1.5f});
    boat.AddSeat("FrontSeat", {0.5f, 2.55f, 0.8f});
    boat.AddSeat("BackSeat", {0.9f, 2.6f, -3.8f});
    return boat.Finish();
}

struct Boat {
    int Id;
    const char* Name; ///< of its model and its handling
    std::string (*Build)(std::string_view name);
};

constexpr Boat Boats[] = {{VehicleIds::Dinghy, "dinghy", BuildDinghy},
                          {VehicleIds::Jetmax, "jetmax", BuildJetmax},
                          {VehicleIds::Reefer, "reefer", BuildReefer}};

/// A low drone with the beat of the cylinders in it. Its length is a whole number of every period, so it loops.
std::string EngineDrone() {
    constexpr float Seconds = 2, Hertz = 55, Beat = 6;
    Noise rumble(400);
    return SynthesizeWav(Seconds, [&](float time) {
        const float beat = 0.75f + 0.25f * Sine(Beat, time);
        const float tone = 0.5f * Sine(Hertz, time) + 0.25f * Sine(2 * Hertz, time) + 0.12f * Sine(3 * Hertz, time);
        return 0.8f * beat * tone + 0.15f * rumble.Next();
    });
}

} // namespace

void AddBoats(ResourceTree& tree) {
    for (const Boat& boat : Boats) {
        tree.Add(ModelAddress(fmt::format("Vehicles/Models/{}", boat.Name)), boat.Build(boat.Name));
        DefinitionsFile(tree, "vehicles")["cars"][std::to_string(boat.Id)] = {
            {"type", "boat"},      {"model", boat.Name}, {"handling", boat.Name},
            {"animGroup", "null"}, {"class", "normal"},  {"wheelScale", {{"front", 0}, {"rear", 0}}}};
    }
    tree.Add("Assets/Sounds/Vehicle/15/Engine.wav", EngineDrone());
}

} // namespace Drovik::Sandbox
