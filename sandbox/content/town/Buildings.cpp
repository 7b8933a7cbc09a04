/*
 * Turns a table of building descriptions into map objects, each with a drawn mesh and simpler
 * collision shapes. BuildingKinds registers one kind per row, all with the same build function,
 * which gets only an id and finds its row again from it. The walls come first, textured with a
 * picture of one bay that repeats; the roof, entrance and shop fronts are then added in plain
 * colours. All parts measure from the middle of the front at ground level, with the body reaching
 * back to negative z.
 */
#include "sandbox/content/town/Buildings.h"

#include "sandbox/content/town/MapObject.h"

namespace Drovik::Sandbox::Town {
namespace {

using enum BuildingStyle;

// A row's position decides its id, so inserting, removing or moving a row changes the ids of the
// rows after it. The three counts are bays wide, bays deep and floors.
constexpr Building Table[] = {
    {"house_cream", House, 3, 3, 2, 0xf3e6c8, 0xb5533c, 0x3f7f6b},
    {"house_blue", House, 5, 3, 1, 0xa9cbe0, 0x4f5b6b, 0xf5f1e6},
    {"house_rose", House, 3, 2, 2, 0xeab8a8, 0x7a4a3c, 0x51698a},
    {"house_yellow", House, 5, 3, 2, 0xf2d688, 0xa8472f, 0x7a4a3c},
    {"shop_coral", Shop, 5, 4, 4, 0xe58f78, 0x6d4a48, 0x2f7f86},
    {"shop_mustard", Shop, 7, 4, 3, 0xecc468, 0xb5533c, 0xb8403a},
    {"shop_mint", Shop, 5, 4, 5, 0xa5d2b8, 0x4f5b6b, 0xe58a3a},
    {"shop_ivory", Shop, 7, 4, 4, 0xf1e8d6, 0xc0623f, 0x35598f},
    {"shop_sky", Shop, 5, 4, 3, 0x93bbdc, 0x9c4a38, 0xe8b93c},
    {"shop_brick", Shop, 7, 4, 5, 0xb5654d, 0x474f5c, 0x3c7d4f},
    {"tower_white", Tower, 7, 6, 12, 0xe9ebec, 0x8b9299, 0x2f7f86},
    {"tower_slate", Tower, 7, 6, 17, 0x6f8499, 0x59636e, 0xe8b93c},
    {"tower_sand", Tower, 9, 5, 8, 0xdcc39c, 0x948a7c, 0xb8403a},
    {"warehouse_red", Warehouse, 9, 6, 2, 0xa9503f, 0x8d969c, 0xe4ded0},
    {"warehouse_teal", Warehouse, 7, 6, 3, 0x4f8c93, 0x747d85, 0xe8b93c},
};

const Color Glass = Rgb(0x476a86), SkyInGlass = Rgb(0x7ba3c0), Trim = Rgb(0xf7f4ec);
constexpr float Proud = 0.06f; ///< how far a door stands out from its wall

/// One bay of one floor. Windows are painted, since triangles are dear on software GL.
Surface Facade(const Building& building) {
    // Picture coordinates run from 0 to 1 with y downwards, and later fills cover earlier ones, so
    // backgrounds go before the window.
    const Color wall = Rgb(building.Wall);
    Canvas bay(128, 128, wall);
    const auto window = [&](const Vector2& min, const Vector2& max) {
        constexpr float Frame = 0.025f;
        bay.Fill(min - Frame, max + Frame, Trim);
        bay.Fill(min, max, Glass);
        bay.Fill(min, {max.x, Math::Lerp(min.y, max.y, 0.3f)}, SkyInGlass);
        bay.Fill({0.49f, min.y}, {0.51f, max.y}, Trim);
    };
    switch (building.Style) {
    case House:
        bay.Fill({0.19f, 0.26f}, {0.81f, 0.72f}, Rgb(building.Accent)); // shutters
        window({0.34f, 0.28f}, {0.66f, 0.7f});
        break;
    case Shop:
        bay.Fill({0, 0.96f}, {1, 1}, Shade(wall, 0.88f));
        bay.Fill({0.25f, 0.76f}, {0.75f, 0.81f}, Shade(wall, 0.75f)); // the sill's shadow
        window({0.31f, 0.22f}, {0.69f, 0.74f});
        break;
    case Tower: window({0.09f, 0.16f}, {0.91f, 0.72f}); break;
    case Warehouse:
        // 0.125 is exact in binary, so x reaches exactly 1 after eight ribs and no ninth is drawn.
        for (float x = 0; x < 1; x += 0.125f)
            bay.Fill({x, 0}, {x + 0.025f, 1}, Shade(wall, 0.86f));
        window({0.25f, 0.14f}, {0.75f, 0.3f});
        break;
    }
    return {.Name = building.Name, .Png = bay.ToPng()};
}

/// The building's outline at a height, grown by `margin`.
Ring Outline(const Building& building, float height, const Vector2& margin = {}) {
    // The centre lies half the depth behind the origin, which puts the front wall at z = 0. A
    // negative margin shrinks the outline.
    const Vector2 reach(building.Width() / 2, building.Depth() / 2);
    return Ring::Round({0, height, -reach.y}, reach + margin, 4);
}

void AddRoof(MapObject& object, const Building& building) {
    const float top = building.Height(), halfDepth = building.Depth() / 2;
    const Ring eaves = Outline(building, top, Vector2(0.5f));
    std::vector<Ring> rings;
    switch (building.Style) {
    // Taking the whole half depth off closes the upper ring to a ridge. For house_cream, half the
    // depth is 5.25, so the ridge reaches 5.25 - 3.15 = 2.1 m to each side.
    case House: rings = {eaves, Outline(building, top + 3, {-halfDepth * 0.6f, -halfDepth})}; break;
    case Shop: rings = {eaves, Outline(building, top + 2.6f, Vector2(-2.4f))}; break;
    case Tower: rings = {eaves, Outline(building, top + 0.8f, Vector2(0.5f))}; break;
    // The ridge is as long as the eaves, so the gable ends stand upright, unlike the house's
    // sloping ones.
    case Warehouse: rings = {eaves, Outline(building, top + 2.5f, {0.5f, -halfDepth})}; break;
    }
    object.Mesh.Paint(Rgb(building.Roof)).Loft(rings);
    object.Collision.AddMeshCollider(ModelBuilder::Top, MeshBuilder().Loft(rings), true);

    // A lift's housing on a tower, a chimney on the others.
    const Vector3 size = building.Style == Tower ? Vector3(8, 4, 7) : Vector3(0.9f, 3.8f, 0.9f);
    // The box starts at the top of the walls, so its lower part is hidden in the roof: a 3.8 m
    // chimney clears a house's 3 m ridge by 0.8 m.
    const Vector3 corner(building.Width() / 8, top, -halfDepth - 2);
    object.Mesh.Paint(Shade(Rgb(building.Wall), 0.85f));
    object.AddSolidBox(corner, corner + size);
}

/// It covers the middle bay's window: every building is an odd number of bays wide.
void AddEntrance(MeshBuilder& mesh, const Building& building) {
    // Half the door's width, then its full height.
    const Vector2 door = building.Style == Warehouse ? Vector2(1.55f, 2.9f) : Vector2(0.65f, 2.3f);
    mesh.Paint(Trim).Panel({-Building::Bay / 2, 0, Proud}, {Building::Bay / 2, 3, Proud}, Math::Forward);
    // Twice as far out as the trim behind it, so that the two surfaces don't flicker through each
    // other.
    mesh.Paint(Shade(Rgb(building.Style == House ? building.Roof : building.Accent), 0.8f))
        .Panel({-door.x, 0, 2 * Proud}, {door.x, door.y, 2 * Proud}, Math::Forward);
}

void AddShopFronts(MeshBuilder& mesh, const Building& building) {
    for (const float side : {-1.f, 1.f}) {
        // Starts where the entrance's bay ends and stops 0.5 m short of the building's corner.
        // With five bays that is from 1.75 to 8.25 m on each side.
        const float inner = side * Building::Bay / 2, outer = side * (building.Width() / 2 - 0.5f);
        mesh.Paint(Shade(Rgb(building.Accent), 0.7f)).Panel({inner, 0, Proud}, {outer, 3, Proud}, Math::Forward);
        mesh.Paint(SkyInGlass)
            .Panel({inner + side * 0.4f, 0.6f, 2 * Proud}, {outer - side * 0.4f, 2.6f, 2 * Proud}, Math::Forward);
        // The awning is a wedge that falls from 3.4 to 2.7 m while coming 1.3 m out. The extrusion
        // is signed, so the left one runs left.
        mesh.Paint(Rgb(building.Accent))
            .Extrude({{inner, 3.4f, 0}, {inner, 2.7f, 1.3f}, {inner, 2.7f, 0}}, {outer - inner, 0, 0});
    }
}

void BuildBuilding(MapObject& object, ObjectId id) {
    // The id must belong to a row, as the result is used unchecked. It has to stay a reference
    // into the table, not a copy.
    const Building& building = *std::ranges::find(Table, id, &Building::Id);
    const Vector3 corner(building.Width() / 2, 0, 0);
    // One picture covers one bay by one storey, counted from a front corner so that windows line
    // up with the walls' ends. The ends stay open because the roof and the ground hide them. The
    // final Use drops the facade before the painted parts follow.
    object.Mesh.Use(Facade(building))
        .MapTexture({Building::Bay, Building::Storey}, corner)
        .Loft({Outline(building, 0), Outline(building, building.Height())}, MeshBuilder::Ends::Open)
        .Use({});
    object.AddCollider(corner, {-corner.x, building.Height(), -building.Depth()});

    AddRoof(object, building);
    AddEntrance(object.Mesh, building);
    if (building.Style == Shop || building.Style == Tower)
        AddShopFronts(object.Mesh, building);
}

} // namespace

ObjectId Building::Id() const {
    // Valid only for rows of Table itself: on a copy, the pointer difference would mean nothing.
    return static_cast<ObjectId>(static_cast<int>(ObjectId::FirstBuilding) + (this - Table));
}

std::span<const Building> Buildings() {
    return Table;
}

std::vector<ObjectKind> BuildingKinds() {
    std::vector<ObjectKind> kinds;
    for (const Building& building : Table)
        kinds.push_back({building.Id(), building.Name, "Buildings", 300, 250, BuildBuilding});
    return kinds;
}

} // namespace Drovik::Sandbox::Town
