/*
 * Builds a plain runway tile, a runway end and a helipad, and lists them with their build
 * functions for the town. Both runway pieces get their ground, markings, side walls and colliders
 * from AddRunway, and differ in where the asphalt and the dashes begin. Tiles run along z with
 * their surface at y = 0. Paint, material and placement persist in the object's mesh from call to
 * call, so the order of the drawing steps matters.
 */
#include "sandbox/content/town/Layout.h"
#include "sandbox/content/town/MapObject.h"

namespace Drovik::Sandbox::Town {
namespace {

const Color Asphalt = Rgb(0x4a4d53), Marking = Rgb(0xf1efe6), Grass = Rgb(0x86b85c), Concrete = Rgb(0xa9a69e);

constexpr float HalfLength = Airfield::TileLength / 2, HalfWidth = Airfield::TileHalfWidth;
constexpr float Runway = Airfield::RunwayHalfWidth, Painted = 0.01f;
constexpr float DashLength = 30, DashPeriod = 50, StripeWidth = 0.9f;

void Mark(MeshBuilder& mesh, float x, float z, float halfWidth, float length) {
    // Lies 0.01 above the ground, as two surfaces at one height would flicker. `x` is the mark's
    // middle but `z` its start, and the mesh is left in the marking's colour.
    mesh.Paint(Marking).Panel({x - halfWidth, Painted, z}, {x + halfWidth, Painted, z + length}, Math::Up);
}

/// A tile of the airfield from `runwayFrom` in z to its north edge: grass, the runway with its edge lines and the
/// dashes on its middle that start at `dashesFrom`, and the platform's walls down into the sea on the open sides.
void AddRunway(MapObject& object, float runwayFrom, float dashesFrom) {
    MeshBuilder& mesh = object.Mesh;
    mesh.Paint(Grass)
        .Panel({-HalfWidth, 0, -HalfLength}, {-Runway, 0, HalfLength}, Math::Up)
        .Panel({Runway, 0, -HalfLength}, {HalfWidth, 0, HalfLength}, Math::Up);
    // Grass across the overrun. On a plain tile the asphalt starts at the edge, and this would
    // have no area.
    if (runwayFrom > -HalfLength)
        mesh.Panel({-Runway, 0, -HalfLength}, {Runway, 0, runwayFrom}, Math::Up);
    mesh.Paint(Asphalt).Panel({-Runway, 0, runwayFrom}, {Runway, 0, HalfLength}, Math::Up);
    // The lines run 1 inside the asphalt's edges, on both sides.
    for (const float side : {-1.f, 1.f})
        Mark(mesh, side * (Runway - 1), runwayFrom, StripeWidth / 2, HalfLength - runwayFrom);
    // Only dashes that fit on the tile as a whole are drawn. A length of 30 in a period of 50
    // leaves gaps of 20.
    for (float z = dashesFrom; z + DashLength <= HalfLength; z += DashPeriod)
        Mark(mesh, 0, z, StripeWidth / 2, DashLength);

    mesh.Paint(Concrete);
    // Multiplying by x turns the facing outwards on either side. Its length doesn't matter, since
    // only its direction picks the front.
    for (const float x : {-HalfWidth, HalfWidth})
        mesh.Panel({x, -Airfield::Depth, -HalfLength}, {x, 0, HalfLength}, Math::Right * x);

    // The boxes have their tops at the drawn surface and reach down to the platform's depth. Grass
    // has its own node so that the ground material below applies to it and not to the runway.
    ModelBuilder& collision = object.Collision;
    collision.AddBoxCollider(collision.AddNode("Runway"), {-Runway, -Airfield::Depth, runwayFrom},
                             {Runway, 0, HalfLength});
    const int grass = collision.AddNode("Grass");
    collision.AddBoxCollider(grass, {-HalfWidth, -Airfield::Depth, -HalfLength}, {-Runway, 0, HalfLength});
    collision.AddBoxCollider(grass, {Runway, -Airfield::Depth, -HalfLength}, {HalfWidth, 0, HalfLength});
    if (runwayFrom > -HalfLength)
        collision.AddBoxCollider(grass, {-Runway, -Airfield::Depth, -HalfLength}, {Runway, 0, runwayFrom});
    collision.AddComponent(
        grass, {{"type", "GroundMaterialPreset"}, {"GroundMaterial", "Assets/Configs/Surfaces/Grass.asset"}});
}

void BuildRunway(MapObject& object, ObjectId) {
    // The first dash starts half a period, 25, after the tile's low edge.
    AddRunway(object, -HalfLength, DashPeriod / 2 - HalfLength);
}

/// The runway begins after the overrun, with a row of stripes across its threshold.
void BuildRunwayEnd(MapObject& object, ObjectId) {
    constexpr int Stripes = 8;
    // The stripes start 3 after the asphalt does and are 30 long. The dashes follow after another
    // 10, so 43 from the asphalt's start.
    constexpr float Start = Airfield::Overrun - HalfLength, ThresholdFrom = Start + 3, StripeLength = 30;
    AddRunway(object, Start, ThresholdFrom + StripeLength + 10);
    for (int stripe = 0; stripe < Stripes; ++stripe) {
        // The stripes' middles spread evenly from 3 inside one edge to 3 inside the other;
        // dividing by 7 puts the eighth exactly at the end. Mark takes half a width, so each is
        // 1.8 wide, twice an edge line.
        const float x = Math::Lerp(-Runway + 3, Runway - 3, static_cast<float>(stripe) / (Stripes - 1));
        Mark(object.Mesh, x, ThresholdFrom, StripeWidth, StripeLength);
    }
    // AddRunway leaves the ends in z open for neighbouring tiles, so the wall at the low end is
    // added here.
    object.Mesh.Paint(Concrete).Panel({-HalfWidth, -Airfield::Depth, -HalfLength}, {HalfWidth, 0, -HalfLength},
                                      -Math::Forward);
}

/// A concrete slab with a ring and an H on it, the H's bar across z.
void BuildHelipad(MapObject& object, ObjectId) {
    constexpr float Reach = Airfield::HelipadHalfSize, Height = Airfield::HelipadHeight;
    Canvas face(128, 128, Concrete);
    // The smaller spot covers the middle of the larger one, which leaves a ring 0.04 of the canvas
    // wide.
    face.Spot({0.5f, 0.5f}, 0.42f, Rgb(0xf0c020));
    face.Spot({0.5f, 0.5f}, 0.38f, Concrete);
    // The uprights span 0.33 to 0.41 and 0.59 to 0.67, and the bar fills exactly the gap between
    // them.
    for (const float left : {0.33f, 0.59f})
        face.Fill({left, 0.28f}, {left + 0.08f, 0.72f}, Marking);
    face.Fill({0.41f, 0.46f}, {0.59f, 0.54f}, Marking);
    // One repeat is as large as the slab and starts at its corner, so the picture appears once.
    // Its v runs from 0 to -1, which relies on the texture repeating.
    object.Mesh.Use({.Name = "Helipad", .Png = face.ToPng()})
        .MapTexture({2 * Reach, 2 * Reach}, {-Reach, 0, -Reach})
        .Panel({-Reach, Height, -Reach}, {Reach, Height, Reach}, Math::Up);
    // Back to the plain material, or the walls would show the picture too.
    object.Mesh.Use({}).Paint(Shade(Concrete, 0.85f));
    // The same wall four times, turned about the upright through the centre.
    for (const float heading : {0.f, 90.f, 180.f, 270.f}) {
        object.Mesh.Place({}, Math::Euler(0, heading, 0))
            .Panel({-Reach, 0, -Reach}, {Reach, Height, -Reach}, -Math::Forward);
    }
    // Undoes the last turn, which would otherwise hold for whatever is added to the mesh next.
    object.Mesh.Place({});
    object.AddCollider({-Reach, 0, -Reach}, {Reach, Height, Reach});
}

} // namespace

std::vector<ObjectKind> AirfieldKinds() {
    constexpr int Draw = 500, Collision = 450;
    return {
        {ObjectId::Runway, "runway", "Ground", Draw, Collision, BuildRunway},
        {ObjectId::RunwayEnd, "runway_end", "Ground", Draw, Collision, BuildRunwayEnd},
        {ObjectId::Helipad, "helipad", "Props", 150, 200, BuildHelipad},
    };
}

} // namespace Drovik::Sandbox::Town
