/*
 * Builds the playground's stairs, slopes and ledges from the tables in the layout header.
 * ClimbKinds registers a kind per table entry, and the build functions find the entry again by id,
 * then use its index to choose colours. Each object starts at z = 0 and grows towards +z; a climb
 * ends in a platform placed where its steps or slope stop.
 */
#include "sandbox/content/town/Layout.h"
#include "sandbox/content/town/MapObject.h"

namespace Drovik::Sandbox::Town {
namespace {

const Color Easy = Rgb(0x62b5a0), Hard = Rgb(0xf0b93a), Impassable = Rgb(0xd9594c);
constexpr float Side = Climb::Width / 2;

/// Both return how far north they reach.
float AddSteps(MapObject& object, float stepHeight, const Color& color) {
    // Rounded because the division may fall just short: 2.4 / 0.15 should give 16. The loop makes
    // one step fewer, since the last rise is onto the platform, so these stairs end at 15 * 0.6 =
    // 9 m.
    const int count = RoundTo(Climb::Height / stepHeight);
    float z = 0;
    for (int step = 1; step < count; ++step, z += Climb::Tread) {
        object.Mesh.Paint(Shade(color, step % 2 == 0 ? 1 : 0.88f));
        object.AddSolidBox({-Side, 0, z}, {Side, stepHeight * static_cast<float>(step), z + Climb::Tread});
    }
    return z;
}

float AddSlope(MapObject& object, float angle) {
    // The steeper the slope, the shorter its run: about 9 m at 15 degrees, 0.9 m at 70.
    const float run = Climb::Height / std::tan(angle * Math::Deg2Rad);
    object.AddSolidPrism({{-Side, 0, 0}, {-Side, Climb::Height, run}, {-Side, 0, run}}, {Climb::Width, 0, 0});
    return run;
}

void BuildClimb(MapObject& object, ObjectId id) {
    const Climb* climb = std::ranges::find(Climbs, id, &Climb::Model);
    // Relies on Climbs listing stairs and then slopes, each from easy to impassable. SteepSlope
    // has index 4, and 4 % 3 picks Hard.
    const Color color = std::array{Easy, Hard, Impassable}[(climb - Climbs) % 3];
    object.Mesh.Paint(color);
    const float z = climb->StepHeight > 0 ? AddSteps(object, climb->StepHeight, color) : AddSlope(object, climb->Angle);
    // AddSteps leaves the shade of its last step behind, so the colour is set again.
    object.Mesh.Paint(color);
    object.AddSolidBox({-Side, 0, z}, {Side, Climb::Height, z + Climb::PlatformDepth});
}

/// What a ledge is made of: its body, and a band along its top.
struct Finish {
    Color Body, Top;
};

constexpr float TopBand = 0.06f;

// Matched to Ledges by index, so both must keep the same order; the assertion below checks only
// their lengths.
const Finish LedgeFinishes[] = {
    {Rgb(0xb08a5a), Rgb(0x8a6a44)}, // fence
    {Rgb(0xc49a62), Rgb(0x7a5a36)}, // crate
    {Rgb(0xc48a6a), Rgb(0xdedad0)}, // low wall
    {Rgb(0xa8705a), Rgb(0xdedad0)}, // high wall
    {Rgb(0x8fa3ad), Rgb(0x54575e)}, // shed
    {Rgb(0x9c8f86), Rgb(0xd9594c)}, // too high a wall
};

static_assert(std::extent_v<decltype(LedgeFinishes)> == std::size(Ledges));

void BuildLedge(MapObject& object, ObjectId id) {
    const Ledge* ledge = std::ranges::find(Ledges, id, &Ledge::Model);
    const Finish& finish = LedgeFinishes[ledge - Ledges];
    const float side = ledge->Width / 2;
    object.Mesh.Paint(finish.Body).Box({-side, 0, 0}, {side, ledge->Height - TopBand, ledge->Depth});
    object.Mesh.Paint(finish.Top).Box({-side, ledge->Height - TopBand, 0}, {side, ledge->Height, ledge->Depth});
    // One collider spans body and band, leaving no seam between them to catch on.
    object.AddCollider({-side, 0, 0}, {side, ledge->Height, ledge->Depth});
}

} // namespace

std::vector<ObjectKind> ClimbKinds() {
    std::vector<ObjectKind> kinds;
    for (const Climb& climb : Climbs) {
        const std::string name = climb.StepHeight > 0 ? fmt::format("stairs_{}cm", RoundTo(climb.StepHeight * 100))
                                                      : fmt::format("slope_{}", climb.Angle);
        kinds.push_back({climb.Model, name, "Props", 100, 200, BuildClimb});
    }
    for (const Ledge& ledge : Ledges)
        kinds.push_back({ledge.Model, ledge.Name, "Props", 100, 200, BuildLedge});
    return kinds;
}

} // namespace Drovik::Sandbox::Town
