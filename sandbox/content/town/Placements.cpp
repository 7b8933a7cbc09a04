/*
 * Works out where every object of the town stands and which way it faces. A planner goes through
 * the plan's blocks, then the four shores, then the airfield. It sets a tile's middle and heading
 * first and gives places relative to them, so one description of a side serves all four. One
 * generator with its default seed supplies the random numbers, so each call gives the same town,
 * but one draw more or less shifts all that is drawn after it.
 */
#include "sandbox/content/town/Buildings.h"
#include "sandbox/content/town/Ground.h"

#include <random>

namespace Drovik::Sandbox::Town {
namespace {

/// North is up. Square, plaYground, Park; blocks of Houses, shops (M), Towers and Warehouses.
constexpr std::string_view Plan[] = {
    "HHHPHHH", //
    "HMTTTMH", //
    "HMMYMMH", //
    "PMMSMMP", //
    "HMMMMMH", //
    "HHMPMHH", //
    "HWWMWWH",
};

struct District {
    char Letter;
    BuildingStyle Style;
    ObjectId Ground;
    float Setback; ///< from the pavement
    float Gap;     ///< between neighbours
    int YardTrees;
};

// Letters without an entry, S, Y and P, get no buildings: S becomes the square, the others parks
// with a fountain.
constexpr District Districts[] = {
    {'H', BuildingStyle::House, ObjectId::LawnTile, 5, 9, 14},
    {'M', BuildingStyle::Shop, ObjectId::LawnTile, 0, 1.2f, 6},
    {'T', BuildingStyle::Tower, ObjectId::PavedTile, 3, 12, 0},
    {'W', BuildingStyle::Warehouse, ObjectId::PavedTile, 6, 10, 0},
};

// Clockwise from north, which is +z: 90 faces east, towards +x.
constexpr float Headings[] = {0, 90, 180, 270};
constexpr float KerbSide = TileEdge - KerbOffset - 0.9f; ///< the row of lamps and street trees
constexpr int QuayReach = 2;                             ///< tiles on each side of the south shore's middle

class Planner {
public:
    // Moves the list out at the end, so a planner serves for one call.
    std::vector<Placement> PlanTown() {
        // The highest row reads Plan[0], which puts the plan's first line in the north. The plan
        // needs 2 * BlockReach + 1 lines of as many letters, or this reads past it.
        for (int row = -BlockReach; row <= BlockReach; ++row) {
            for (int column = -BlockReach; column <= BlockReach; ++column)
                PlanBlock(Vector3(column, 0, row) * TileSize, Plan[BlockReach - row][BlockReach + column]);
        }
        for (const float heading : Headings)
            PlanShore(heading);
        PlanAirfield();
        return std::move(m_Placements);
    }

private:
    void PlanBlock(const Vector3& middle, char letter) {
        const District* district = std::ranges::find(Districts, letter, &District::Letter);
        const bool builtUp = district != std::end(Districts);
        Enter(middle, 0);
        Put(builtUp ? district->Ground : letter == 'S' ? ObjectId::SquareTile : ObjectId::ParkTile, {});
        if (builtUp)
            ScatterTrees(district->YardTrees, Vector2(-40), Vector2(40));
        else if (letter != 'S')
            Put(ObjectId::Fountain, {});
        // Has to come before the loop, which turns the tile; the playground is laid out at heading
        // 0.
        if (letter == 'Y')
            PlanPlayground(middle);

        for (const float heading : Headings) {
            Enter(middle, heading);
            PlanKerb(KerbSide, 0, letter == 'S' ? ObjectId::Blossom : ObjectId::Oak);
            if (builtUp)
                PlanFrontage(*district);
            else if (letter == 'S')
                PlanSquareSide();
            else
                PlanParkQuarter();
        }
    }

    // Lamps reach out along their own +z, so blocks pass heading 0 and shores, whose street is on
    // the inner side, pass 180.
    void PlanKerb(float z, float heading, ObjectId tree) {
        for (const float x : {-48.f, 0.f, 48.f})
            Put(ObjectId::Lamp, {x, 0, z}, heading);
        for (const float x : {-24.f, 24.f})
            Put(tree, {x, 0, z}, Between(0, 360));
    }

    /// A row of buildings along the north side. It leaves the corner at its end to the next side's row.
    void PlanFrontage(const District& district) {
        std::vector<const Building*> choices;
        float depth = 0;
        for (const Building& building : Buildings()) {
            if (building.Style == district.Style) {
                choices.push_back(&building);
                depth = std::max(depth, building.Depth());
            }
        }

        // The style's deepest building decides how much of the corner stays free. With a setback
        // of 5, a gap of 9 and a deepest house of 12 m, the row stops 21 m short of the front
        // line's end.
        const float front = LotEdge - district.Setback, end = front - depth - district.Gap;
        size_t choice = m_Random();
        float x = -front + district.Gap / 2;
        // What is too wide now stays too wide, as x only grows. Misfits add up over the whole row,
        // which ends the loop; without choices it never starts.
        for (size_t misfits = 0; misfits < choices.size();) {
            const Building& building = *choices[++choice % choices.size()];
            if (x + building.Width() > end) {
                ++misfits;
                continue;
            }
            Put(building.Id(), {x + building.Width() / 2, 0, front});
            x += building.Width() + district.Gap;
            // With the loop's own increment this moves 1 to n - 1 places on among n choices. A
            // style needs at least two buildings, or the remainder would divide by zero.
            choice += m_Random() % (choices.size() - 1); // any but the same again
        }
    }

    void PlanSquareSide() {
        for (const float x : {-54.f, -36.f, -18.f, 18.f, 36.f, 54.f}) {
            Put(ObjectId::Bench, {x, 0, ClearRadius + 3}, 180);
            Put(ObjectId::Blossom, {x + 4, 0, ClearRadius + 4}, Between(0, 360));
        }
    }

    // Plants x and z from 9 to 40; the four headings turn this into the four quarters and keep
    // trees off the paths between them.
    void PlanParkQuarter() {
        ScatterTrees(10, Vector2(9), Vector2(40));
        for (const float z : {15.f, 32.f})
            Put(ObjectId::Bench, {ParkPathReach + 0.6f, 0, z}, 270);
        Put(ObjectId::Lamp, {-ParkPathReach - 0.5f, 0, 22}, 90);
    }

    void PlanPlayground(const Vector3& middle) {
        // These places are in world z, so the block's middle is taken off. Their x is used as it
        // is, which fits only a block in the middle column.
        const float z = Climb::FootZ - middle.z;
        for (const Climb& climb : Climbs)
            Put(climb.Model, {climb.X, 0, z});
        for (const Ledge& ledge : Ledges)
            Put(ledge.Model, {ledge.X, 0, Ledge::FaceZ - middle.z});
        for (const Vector3& place : {Vector3(28, 0, z + 2), Vector3(29.1f, 0, z + 2.2f), Vector3(28.5f, 1, z + 2.1f)})
            Put(ObjectId::Crate, place);
        for (const float x : ShootingRange::TargetXs)
            Put(ObjectId::Target, {x, 0, ShootingRange::TargetZ - middle.z}, 180);
        Put(ObjectId::Backstop, {ShootingRange::MiddleX, 0, ShootingRange::BackstopZ - middle.z}, 180);
    }

    void PlanShore(float heading) {
        // Turns a tile just outside the blocks about the town's middle. With a BlockReach of 3,
        // each heading lays 7 shore tiles and 1 corner, which makes the ring of 32 with none laid
        // twice.
        const auto enter = [&](int column) {
            Enter(Math::Euler(0, heading, 0) * (Vector3(column, 0, BlockReach + 1) * TileSize), heading);
        };
        for (int column = -BlockReach; column <= BlockReach; ++column) {
            enter(column);
            Put(ObjectId::ShoreTile, {});
            PlanKerb(-KerbSide, 180, ObjectId::Blossom);
            for (const float x : {-36.f, 36.f})
                Put(ObjectId::Bench, {x, 0, BankTop - 3});
            if (heading == 180 && std::abs(column) <= QuayReach)
                PlanQuay();
            else
                ScatterTrees(6, {-TileEdge, 3 - LotEdge}, {TileEdge, BankTop - 6});
        }
        enter(BlockReach + 1);
        Put(ObjectId::ShoreCorner, {});
    }

    void PlanQuay() {
        Put(ObjectId::Quay, {});
        for (const float x : {-62.f, -37.f, -12.f, 12.f, 37.f, 62.f})
            Put(ObjectId::Bollard, {x, QuayHeight, QuayEdge - 0.6f});
        for (const float x : {-50.f, -20.f, 20.f, 50.f}) {
            Put(ObjectId::Lamp, {x, QuayHeight, QuayEdge - 8});
            Put(x < 0 ? ObjectId::Container : ObjectId::Crate, {x + 6, QuayHeight, Between(-15, 0)}, Between(-20, 20));
        }
    }

    /// The tiles from south to north; the ends are turned to face outwards.
    void PlanAirfield() {
        constexpr int Last = Airfield::Tiles - 1;
        for (int tile = 0; tile <= Last; ++tile) {
            const float z = (static_cast<float>(tile) - Last / 2.f) * Airfield::TileLength;
            Enter({Airfield::MiddleX, 0, z}, tile == Last ? 180 : 0);
            Put(tile == 0 || tile == Last ? ObjectId::RunwayEnd : ObjectId::Runway, {});
        }
        Enter({Airfield::HelipadX, 0, Airfield::HelipadZ}, 0);
        Put(ObjectId::Helipad, {});
    }

    void ScatterTrees(int count, const Vector2& min, const Vector2& max) {
        constexpr ObjectId Trees[] = {ObjectId::Oak, ObjectId::Oak, ObjectId::Pine, ObjectId::Pine, ObjectId::Blossom};
        for (int i = 0; i < count; ++i) {
            const Vector3 place{Between(min.x, max.x), 0, Between(min.y, max.y)};
            // Drawn before the call, because C++ leaves the order of evaluating arguments open and
            // the kind of tree is drawn among them.
            const float heading = Between(0, 360);
            Put(Trees[m_Random() % std::size(Trees)], place, heading);
        }
    }

    /// What is put from now on is placed within a tile that has been turned.
    void Enter(const Vector3& middle, float heading) {
        m_Origin = middle + Math::Up * GroundHeight;
        m_Heading = heading;
    }

    // Needs an Enter before it. The place turns with the tile, and the object's own heading is
    // added to the tile's.
    void Put(ObjectId model, const Vector3& place, float heading = 0) {
        // Whole centimetres, so that tiles meet exactly.
        const Vector3 position = glm::round((m_Origin + Math::Euler(0, m_Heading, 0) * place) * 100.f) / 100.f;
        m_Placements.push_back({model, position, Math::Euler(0, m_Heading + heading, 0)});
    }

    // Takes one draw and goes in steps of a thousandth of the span, so low can come up but high
    // can't.
    float Between(float low, float high) { return Math::Lerp(low, high, static_cast<float>(m_Random() % 1000) / 1000); }

    std::vector<Placement> m_Placements;
    std::minstd_rand m_Random;
    Vector3 m_Origin;
    float m_Heading = 0;
};

} // namespace

std::vector<Placement> Placements() {
    return Planner().PlanTown();
}

} // namespace Drovik::Sandbox::Town
