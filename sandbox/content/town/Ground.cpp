/*
 * Builds the ground tiles: town blocks ringed by streets, the shore and its corner, and the quay
 * with its pier. Blocks share AddStreets, which makes one side and repeats it turned, then fill
 * the lots inside. The shore sweeps one cross-section along a line or around a corner.
 * Neighbouring tiles each draw their half of a street, so edges and heights must agree between
 * them. Drawn surfaces and colliders are mostly made separately, and a change to one usually needs
 * the other.
 */
#include "sandbox/content/town/Ground.h"

#include "sandbox/content/town/MapObject.h"

namespace Drovik::Sandbox::Town {
namespace {

const Color Asphalt = Rgb(0x54575e), Marking = Rgb(0xf1efe6), Kerb = Rgb(0xdedad0), Paving = Rgb(0xbdb9b0),
            Grass = Rgb(0x7cb454), Sand = Rgb(0xe6d5a3), Sandstone = Rgb(0xdcc9a6), Brick = Rgb(0xc48a6a);

// The paint lies 1 cm above the asphalt so that the two don't flicker through each other.
constexpr float Road = -KerbHeight, Painted = Road + 0.01f;
constexpr float KerbEdge = TileEdge - KerbOffset, KerbWidth = 0.3f;

/// Covers a level rectangle with slabs, in the colour that `colorAt(column, row)` gives.
void Pave(MeshBuilder& mesh, const Vector2& from, const Vector2& to, glm::ivec2 counts, float height, auto colorAt) {
    // Neighbouring slabs compute a shared corner from the same indices, so they meet without
    // cracks.
    const auto corner = [&](int column, int row) {
        const Vector2 place = glm::mix(from, to, Vector2(column, row) / Vector2(counts));
        return Vector3(place.x, height, place.y);
    };
    for (int row = 0; row < counts.y; ++row) {
        for (int column = 0; column < counts.x; ++column)
            mesh.Paint(colorAt(column, row)).Panel(corner(column, row), corner(column + 1, row + 1), Math::Up);
    }
}

auto Chequer(const Color& color) {
    // The colour is captured by copy, since the returned function outlives the argument.
    return [color](int column, int row) { return Shade(color, (column + row) % 2 == 0 ? 1 : 0.95f); };
}

/// The tile's half of the markings of the street along its southern edge.
void AddMarkings(MeshBuilder& mesh) {
    constexpr float DashLength = 4, DashSpacing = 12, LineReach = 0.09f, Crossing = TileEdge - WalkwayOffset;
    mesh.Paint(Marking);
    // Eleven dashes, from x = -60 to 60. Each is 0.09 m wide here, and the tile across the street
    // adds the other half.
    for (float x = -5 * DashSpacing; x <= 5 * DashSpacing; x += DashSpacing)
        mesh.Panel({x - DashLength / 2, Painted, -TileEdge}, {x + DashLength / 2, Painted, LineReach - TileEdge},
                   Math::Up);
    for (const float x : {-Crossing, Crossing}) {
        // Four stripes, starting at z = -74.7, -73.5, -72.3 and -71.1. The last ends at -70.5,
        // half a metre before the kerb.
        for (float z = 0.3f - TileEdge; z < -KerbEdge - 1; z += 1.2f)
            mesh.Panel({x - 1.5f, Painted, z}, {x + 1.5f, Painted, z + 0.6f}, Math::Up);
    }
}

/// A level band along the south of a block, mitred to meet those of its other sides.
void AddBand(MeshBuilder& mesh, float outer, float inner, float height) {
    // The ends lie on the tile's diagonals, so four turned copies close into a ring without
    // overlapping.
    mesh.Face({{-outer, height, -outer}, {outer, height, -outer}, {inner, height, -inner}, {-inner, height, -inner}},
              Math::Up);
}

/// Half a street on each side, with the pavement, around lots that are left to the caller.
void AddStreets(MapObject& object, bool isGreen = false) {
    constexpr float PavingEdge = KerbEdge - KerbWidth, Depth = 4;
    MeshBuilder& mesh = object.Mesh;
    for (const float heading : {0.f, 90.f, 180.f, 270.f}) {
        // Everything in the loop is written for the southern side and turned into place by the
        // mesh.
        mesh.Place({}, Math::Euler(0, heading, 0));
        AddBand(mesh.Paint(Asphalt), TileEdge, KerbEdge, Road);
        AddBand(mesh.Paint(Kerb), KerbEdge, PavingEdge, 0);
        mesh.Panel({-KerbEdge, Road, -KerbEdge}, {KerbEdge, 0, -KerbEdge}, -Math::Forward);
        // The strip covers its western corner but stops at the lot's edge in the east, where the
        // next turned copy covers the corner. The four strips so ring the lot without overlap.
        Pave(mesh, {-PavingEdge, -PavingEdge}, {LotEdge, -LotEdge}, {18, 1}, 0, Chequer(Paving));
        AddMarkings(mesh);
    }
    // Without this, whatever the caller adds next would still be turned by 270 degrees.
    mesh.Place({});

    ModelBuilder& collision = object.Collision;
    // The road's box passes under the whole tile, and the block's box rises 0.1 m above it to form
    // the kerb. Separate nodes let the block have a ground material that the road doesn't get.
    collision.AddBoxCollider(collision.AddNode("Road"), {-TileEdge, -Depth, -TileEdge}, {TileEdge, Road, TileEdge});
    const int block = collision.AddNode("Block");
    collision.AddBoxCollider(block, {-KerbEdge, -Depth, -KerbEdge}, {KerbEdge, 0, KerbEdge});
    if (isGreen)
        collision.AddComponent(
            block, {{"type", "GroundMaterialPreset"}, {"GroundMaterial", "Assets/Configs/Surfaces/Grass.asset"}});
}

void BuildSquare(MapObject& object, ObjectId) {
    // An odd count leaves one slab in the exact middle. The lot is 132 m wide, so each slab is 4
    // m.
    constexpr int Slabs = 33, Middle = Slabs / 2;
    AddStreets(object);
    Pave(object.Mesh, Vector2(-LotEdge), Vector2(LotEdge), {Slabs, Slabs}, 0, [](int column, int row) {
        const int x = std::abs(column - Middle), z = std::abs(row - Middle);
        // Distances in slabs from the middle: x + z gives diamonds, and the larger of the two
        // gives a square ring, here 54 to 58 m out.
        const bool inlaid = x + z == 0 || x + z == 3 || x + z == 9 || std::max(x, z) == 14;
        return Chequer(inlaid ? Brick : Sandstone)(column, row);
    });
    object.Mesh.Paint(Sand).Panel({SandPatch::MinX, SandPatch::Height, -SandPatch::ReachZ},
                                  {SandPatch::MaxX, SandPatch::Height, SandPatch::ReachZ}, Math::Up);
    ModelBuilder& collision = object.Collision;
    const int sand = collision.AddNode("Sand");
    // Its top is 2 cm above the block's collider, so things rest on the sand and meet its material
    // rather than the block's.
    collision.AddBoxCollider(sand, {SandPatch::MinX, -1, -SandPatch::ReachZ},
                             {SandPatch::MaxX, SandPatch::Height, SandPatch::ReachZ});
    collision.AddComponent(
        sand, {{"type", "GroundMaterialPreset"}, {"GroundMaterial", "Assets/Configs/Surfaces/Sand.asset"}});
}

void BuildPavedBlock(MapObject& object, ObjectId) {
    AddStreets(object);
    Pave(object.Mesh, Vector2(-LotEdge), Vector2(LotEdge), {8, 8}, 0, Chequer(Shade(Paving, 0.9f)));
}

void BuildLawnBlock(MapObject& object, ObjectId) {
    AddStreets(object, true);
    // One row of 16 columns makes mown stripes, each 8.25 m wide, that run along z.
    Pave(object.Mesh, Vector2(-LotEdge), Vector2(LotEdge), {16, 1}, 0, Chequer(Grass));
}

void BuildPark(MapObject& object, ObjectId) {
    constexpr float Path = ParkPathReach;
    AddStreets(object, true);
    object.Mesh.Paint(Sand).Panel({-Path, 0, -Path}, {Path, 0, Path}, Math::Up);
    // Each turn adds one arm of the crossing paths and one quarter of lawn. The mesh stays turned
    // afterwards, so anything added after the loop needs its placement reset first.
    for (const float heading : {0.f, 90.f, 180.f, 270.f}) {
        object.Mesh.Place({}, Math::Euler(0, heading, 0))
            .Paint(Sand)
            .Panel({-Path, 0, Path}, {Path, 0, LotEdge}, Math::Up);
        Pave(object.Mesh, Vector2(Path), Vector2(LotEdge), {8, 1}, 0, Chequer(Grass));
    }
}

/// The shore's cross-section, from the middle of the street to the sea bed. A colour holds up to its point.
struct ShorePoint {
    float Z, Height;
    Color Tint;
};

// Points run seawards, and each pair in a row makes one face. Two points at the same z make an
// upright face, as at the kerb. The first tint is never drawn, because a face takes the colour of
// its farther point. The beach drops from 0.8 m above the sea at z = 0 to 2 m below it at z = 12,
// which puts the waterline near z = 3.4.
const ShorePoint ShoreProfile[] = {
    {-TileEdge, Road, Asphalt},
    {-KerbEdge, Road, Asphalt},
    {-KerbEdge, 0, Kerb},
    {KerbWidth - KerbEdge, 0, Kerb},
    {-LotEdge, 0, Paving},
    {BankTop, 0, Grass},
    {BankFoot, BeachHeight, Shade(Grass, 0.95f)},
    {0, BeachHeight - 1.2f, Sand},
    {12, SeaLevel - 2, Shade(Sand, 0.9f)},
    {QuayEdge, SeaLevel - 4.5f, Shade(Sand, 0.8f)}, // deep enough to dive from the quay on
    {45, SeaLevel - 6.5f, Shade(Sand, 0.7f)},
    {TileEdge, SeaBed, Shade(Sand, 0.6f)},
};

/// Draws the cross-section from one place to another; `from` and `to` say where its points go.
void SweepShore(MeshBuilder& mesh, auto from, auto to) {
    for (size_t i = 1; i < std::size(ShoreProfile); ++i) {
        const ShorePoint &a = ShoreProfile[i - 1], &b = ShoreProfile[i];
        // Straight up can't tell the two sides of the upright kerb face apart. The slight lean
        // towards -x and -z turns it to the street, on the straight shore and around the corner
        // alike.
        const Vector3 upAndInland(-0.01f, 1, -0.01f);
        mesh.Paint(b.Tint).Face({from(a), to(a), to(b), from(b)}, upAndInland);
    }
}

void BuildShore(MapObject& object, ObjectId) {
    const auto at = [](float x) { return [x](const ShorePoint& p) { return Vector3(x, p.Height, p.Z); }; };
    SweepShore(object.Mesh, at(-TileEdge), at(TileEdge));
    // Taken before the markings are added, so that the paint doesn't become part of the collider.
    object.Collision.AddMeshCollider(ModelBuilder::Top, object.Mesh);
    AddMarkings(object.Mesh);
}

/// Rounds the town's north-east corner.
void BuildShoreCorner(MapObject& object, ObjectId) {
    constexpr float Step = 15;
    const auto at = [](float heading) {
        return [heading](const ShorePoint& p) {
            // The pivot is the tile's corner at -x and -z, where the street's middle lines meet. A
            // point's distance from it is p.Z + TileEdge, so the profile's first point has radius
            // 0 and the first face narrows to a triangle.
            return Vector3(-TileEdge, p.Height, -TileEdge) + Math::Euler(0, heading, 0) * Vector3(0, 0, p.Z + TileEdge);
        };
    };
    for (float heading = 0; heading < 90; heading += Step)
        SweepShore(object.Mesh, at(heading), at(heading + Step));
    object.Collision.AddMeshCollider(ModelBuilder::Top, object.Mesh);
}

void AddPier(MapObject& object) {
    constexpr float Reach = Pier::Reach, Thickness = 0.3f;
    constexpr float Deck = SeaLevel + Pier::DeckHeight, Landing = SeaLevel + Pier::LandingHeight;
    MeshBuilder& mesh = object.Mesh;
    mesh.Paint(Rgb(0xa87848));
    // The ramp drops 0.65 m over 4 m, from the quay's top to the deck, and keeps its thickness
    // measured upright.
    object.AddSolidPrism({{-Reach, QuayHeight - Thickness, QuayEdge},
                          {-Reach, QuayHeight, QuayEdge},
                          {-Reach, Deck, Pier::RampEnd},
                          {-Reach, Deck - Thickness, Pier::RampEnd}},
                         {2 * Reach, 0, 0});
    object.AddSolidBox({-Reach, Deck - Thickness, Pier::RampEnd}, {Reach, Deck, Pier::DeckEnd});
    mesh.Paint(Rgb(0x6b4a32));
    // Posts are placed from the deck's far end back towards the quay, at z = 61.5, 51.5 and so on
    // to 21.5. They stand 0.8 m above the deck.
    for (float z = Pier::DeckEnd - 0.5f; z > QuayEdge; z -= 10) {
        for (const float x : {-Reach, Reach})
            object.AddSolidBox({x - 0.2f, SeaBed, z - 0.2f}, {x + 0.2f, Deck + 0.8f, z + 0.2f});
    }

    // Stone from the sea bed up: a step down from the deck, the landing, and the steps into the water.
    mesh.Paint(Sandstone);
    // Halfway between deck and landing, so the 0.5 m drop becomes two steps of 0.25 m.
    object.AddSolidBox({-Reach, SeaBed, Pier::DeckEnd}, {Reach, (Deck + Landing) / 2, Pier::LandingStart});
    object.AddSolidBox({-Reach, SeaBed, Pier::LandingStart}, {Reach, Landing, Pier::End});
    float x = Reach;
    // Each step is a column from the sea bed, one rise lower and one tread farther out than the
    // last. The first top is 0.8 m above the sea, and the steps go on to nearly 1.8 m below it, in
    // a darker shade under water.
    for (float top = Landing - Pier::StepRise; top > SeaLevel - 1.8f; top -= Pier::StepRise, x += Pier::StepTread) {
        mesh.Paint(Shade(Sandstone, top > SeaLevel ? 0.92f : 0.7f));
        object.AddSolidBox({x, SeaBed, Pier::StepsFrom}, {x + Pier::StepTread, top, Pier::StepsTo});
    }
}

/// A stone deck over the beach, a paved way down the bank, and a pier.
void BuildQuay(MapObject& object, ObjectId) {
    // The deck starts 1 m inside the bank, where the slope is still about 0.14 m above it. That
    // buries the back edge, so no wall is drawn there.
    constexpr float Back = BankFoot - 1, WayReach = 5, Coping = 1;
    MeshBuilder& mesh = object.Mesh;
    Pave(mesh, {-TileEdge, Back}, {TileEdge, QuayEdge - Coping}, {14, 4}, QuayHeight, Chequer(Paving));
    // The sign of x turns each side wall outwards.
    for (const float x : {-TileEdge, TileEdge})
        mesh.Panel({x, SeaBed, Back}, {x, QuayHeight, QuayEdge - Coping}, Math::Right * x);
    mesh.Paint(Sandstone).Box({-TileEdge, SeaBed, QuayEdge - Coping}, {TileEdge, QuayHeight, QuayEdge});
    object.AddCollider({-TileEdge, SeaBed, Back}, {TileEdge, QuayHeight, QuayEdge});

    mesh.Paint(Brick);
    // The way lies 3 cm over the lawn, then falls to the deck at z = -20. It ends 2 m past the
    // bank's foot, which keeps it above the bank all the way down.
    object.AddSolidPrism({{-WayReach, 0.03f, -LotEdge},
                          {-WayReach, 0.03f, BankTop},
                          {-WayReach, QuayHeight, BankFoot + 2},
                          {-WayReach, QuayHeight, -LotEdge}},
                         {2 * WayReach, 0, 0});
    AddPier(object);
}

} // namespace

std::vector<ObjectKind> GroundKinds() {
    // Distances: tiles are drawn farther out than they collide.
    constexpr int Draw = 500, Collision = 450;
    return {
        {ObjectId::SquareTile, "square", "Ground", Draw, Collision, BuildSquare},
        {ObjectId::PavedTile, "block_paved", "Ground", Draw, Collision, BuildPavedBlock},
        {ObjectId::LawnTile, "block_lawn", "Ground", Draw, Collision, BuildLawnBlock},
        {ObjectId::ParkTile, "block_park", "Ground", Draw, Collision, BuildPark},
        {ObjectId::ShoreTile, "shore", "Ground", Draw, Collision, BuildShore},
        {ObjectId::ShoreCorner, "shore_corner", "Ground", Draw, Collision, BuildShoreCorner},
        {ObjectId::Quay, "quay", "Ground", Draw, Collision, BuildQuay},
    };
}

} // namespace Drovik::Sandbox::Town
