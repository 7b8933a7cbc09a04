/*
 * Checks the waterside of the generated town and what swimming, climbing and boating draw on:
 * depths, the pier, ledges, boats with their handling rows, and clips with the motion they carry.
 * The fixture generates the content anew for each test. Tests of the ground first place the town's
 * collision and then measure it with rays; tests of boats and clips work from the generated
 * tables, models and catalogue instead.
 */
#include "TownCollision.h"
#include "engine/animation/AnimationClip.h"
#include "engine/assets/Catalog.h"
#include "engine/audio/AudioClip.h"
#include "sandbox/content/Content.h"
#include "sandbox/content/toolkit/DataFiles.h"
#include "sandbox/content/town/Ground.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"

#include <charconv>

namespace Drovik::Sandbox {
namespace {

using namespace Engine;
using namespace Town;

constexpr float DeepEnough = 4; ///< to dive in: the swimmer must find no ground within 2 m below it

class ShoreContentTest : public Testing::SceneTest {
protected:
    ShoreContentTest() { GenerateContent(m_Folder.Root()); }

    Json Table(std::string_view name) const {
        return ParseJson(Files::Read(m_Folder / fmt::format("Assets/Data/{}.json", name)));
    }

    Testing::TempFolder m_Folder;
};

/// A place on the middle quay, from its origin, in the world: the quay faces south.
Vector3 OnQuay(float x, float height, float z) {
    // Negating both x and z makes a half turn, not a mirror image. A place 5 m further out from
    // the quay lies 5 m further south, and Math::Forward points from the open water back to the
    // quay.
    return {-x, height, -(BlockReach + 1) * TileSize - z};
}

TEST_F(ShoreContentTest, ThePierStandsOverDeepWaterWithALowLandingAndStepsIntoIt) {
    Testing::PlaceTownCollision(m_Folder.Root());
    for (float z = Pier::RampEnd + 1; z < Pier::DeckEnd; z += 2.5f) {
        SCOPED_TRACE(z);
        EXPECT_NEAR(Testing::HeightBelow(OnQuay(0, 10, z)), Pier::DeckHeight, 0.01f);
        // Starting 0.4 m below the top of the deck puts the ray under it, so that it measures the
        // sea floor and not the deck again.
        EXPECT_LT(Testing::HeightBelow(OnQuay(0, Pier::DeckHeight - 0.4f, z)), -DeepEnough) << "open water under it";
    }
    for (const float x : {-40.f, 40.f, 100.f}) {
        EXPECT_LT(Testing::HeightBelow(OnQuay(x, 5, QuayEdge + 0.5f)), -DeepEnough) << "by the quay at " << x;
        EXPECT_LT(Testing::HeightBelow(OnQuay(x, 5, 60)), Testing::HeightBelow(OnQuay(x, 5, QuayEdge + 5)) - 1)
            << "deeper further out at " << x;
    }

    EXPECT_NEAR(Testing::HeightBelow(OnQuay(0, 10, Pier::End - 1)), Pier::LandingHeight, 0.01f);
    // The landing's far edge is a wall from above the water to below it, with nothing on it to climb by.
    for (const float height : {0.9f, 0.f, -1.f}) {
        // The ray starts 3 m beyond the landing and goes back toward the quay, so it meets the
        // outer face first.
        const auto hit = Physics::Raycast(OnQuay(0, height, Pier::End + 3), Math::Forward);
        ASSERT_TRUE(hit) << height;
        EXPECT_NEAR(hit->Point.z, OnQuay(0, 0, Pier::End).z, 0.01f) << height;
    }
    float last = Pier::LandingHeight;
    // The first ray falls on the middle of the first tread, each next one a tread further. From a
    // landing at 0.5 with rises of 0.25, eight steps would reach -1.5 and end the loop.
    for (float x = Pier::Reach + Pier::StepTread / 2; last > -1.5f; x += Pier::StepTread) {
        const float step = Testing::HeightBelow(OnQuay(x, 5, (Pier::StepsFrom + Pier::StepsTo) / 2));
        // This has to be an ASSERT: the loop ends by going down, so without leaving at a step that
        // doesn't, it could run forever.
        ASSERT_NEAR(step, last - Pier::StepRise, 0.01f) << "steps go down into the water at " << x;
        last = step;
    }
}

TEST_F(ShoreContentTest, ABoatCanBePutAtTheMooring) {
    Testing::PlaceTownCollision(m_Folder.Root());
    EXPECT_LT(Testing::HeightBelow(BoatMooring + Math::Up * 10.f), -6);
    for (const Vector3& side : {Math::Right, -Math::Right, Math::Forward, -Math::Forward})
        EXPECT_FALSE(Physics::Raycast(BoatMooring + Math::Up * 0.5f, side, 4)) << "room for a hull";
}

TEST_F(ShoreContentTest, TheLedgesAreAsHighAsTheySayAndFaceSouth) {
    Testing::PlaceTownCollision(m_Folder.Root());
    for (const Ledge& ledge : Ledges) {
        SCOPED_TRACE(ledge.Name);
        const float z = Ledge::FaceZ + ledge.Depth / 2;
        EXPECT_NEAR(Testing::HeightBelow({ledge.X, 10 + GroundHeight, z}), GroundHeight + ledge.Height, 0.005f);
        EXPECT_NEAR(Testing::HeightBelow({ledge.X + ledge.Width / 2 - 0.05f, 10 + GroundHeight, z}),
                    GroundHeight + ledge.Height, 0.005f)
            << "flat to its sides";
        // At 0.9 m above the ground the ray would pass over a lower ledge, so each one in the
        // table has to be higher than that.
        const auto face = Physics::Raycast({ledge.X, GroundHeight + 0.9f, Ledge::FaceZ - 3}, Math::Forward);
        ASSERT_TRUE(face);
        EXPECT_NEAR(face->Point.z, Ledge::FaceZ, 0.01f);
        EXPECT_GT(Ledge::FaceZ, TileSize / 2) << "off the square, across the street on the playground";
    }
}

// Goes down one child for each part of the path, so unlike a search by name it fails when a part
// hangs under another parent. The path starts below the root, whose own name isn't in it.
SceneObject* AtPath(SceneObject& root, std::string_view path) {
    SceneObject* node = &root;
    for (const auto part : std::views::split(path, '/')) {
        node = node->FindChild(std::string_view(part.begin(), part.end()));
        if (!node)
            return nullptr;
    }
    return node;
}

TEST_F(ShoreContentTest, BoatsHaveTheirDefinitionsHandlingsAndThePartsFoundByPath) {
    const std::map<std::string, std::vector<std::string>> paths = {
        {"dinghy",
         {"Frames/boat_hi/boat_rearflap_right/moving_prop", "Frames/boat_hi/boat_rearflap_right/static_prop",
          "Frames/boat_hi/boat_rearflap_left/moving_prop2", "Frames/boat_hi/boat_rearflap_left/static_prop2"}},
        {"jetmax",
         {"Frames/rudder/move_prop", "Frames/rudder/static_prop", "Frames/rudder2/move_prop2",
          "Frames/rudder2/static_prop2", "Frames/boat_hi"}},
        {"reefer", {"Frames/boat_hi"}},
    };
    Model::RegisterComponent("VehicleModelData", [](SceneObject&, const Json&, const ModelNodes&) {});
    const Json cars = Table("Definitions/vehicles")["cars"];
    std::map<std::string, Json> rows;
    const Json handlings = Table("Handlings");
    for (const Json& row : handlings["vehicleData"])
        rows[AsText(row["Data1"])] = row;

    std::set<std::string> boats;
    for (const auto& [id, definition] : cars.items()) {
        if (definition["type"] != "boat")
            continue;
        const std::string name = AsText(definition["model"]);
        SCOPED_TRACE(name);
        boats.insert(name);
        SceneObject& boat = Model::Decode(m_Folder / ModelAddress("Vehicles/Models/" + name))->Instantiate();
        // The lookup throws for a boat that isn't in the table above, so a new boat model needs
        // its paths listed there.
        for (const std::string& path : paths.at(name))
            EXPECT_TRUE(AtPath(boat, path)) << path;
        EXPECT_EQ(boat.FindChild("Frames")->Children().front()->Name(), "boat_hi") << "the hull that leans";
        EXPECT_TRUE(AtPath(boat, "Frames/FrontSeat"));

        ASSERT_TRUE(rows.contains(AsText(definition["handling"])));
        const Json& row = rows[AsText(definition["handling"])];
        // The number must reach to the last character of the text, so "1.5kg" fails; isfinite is
        // needed because from_chars also accepts "inf" and "nan". Column 16 alone may hold
        // something else.
        for (int column = 2; column <= 27; ++column) {
            const std::string text = AsText(row[fmt::format("Data{}", column)]);
            float number = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
            EXPECT_TRUE(error == std::errc() && end == text.data() + text.size() && std::isfinite(number) ||
                        column == 16)
                << column << ": " << text;
        }
        EXPECT_GT(std::stof(AsText(row["Data2"])), 500) << "a mass";
        EXPECT_GE(std::stoi(AsText(row["Data8"])), 1) << "some of it under water";
    }
    // The loop checks the boats it finds; this comparison is what fails when one is missing.
    EXPECT_EQ(boats, (std::set<std::string>{"dinghy", "jetmax", "reefer"}));
    const auto engine = AudioClip::Decode(m_Folder / "Assets/Sounds/Vehicle/15/Engine.wav");
    EXPECT_GE(engine->Length(), 1);
}

TEST_F(ShoreContentTest, SwimAndClimbClipsResolveAndCarryTheBody) {
    Await(Catalog::Load(m_Folder / "catalog_resources.hash"));
    const auto clip = [&](std::string_view address) {
        const auto file = Catalog::Locate(address);
        EXPECT_TRUE(file) << address;
        return file ? AnimationClip::Decode(*file) : nullptr;
    };
    struct Stroke {
        const char* Address;
        float Speed; ///< m/s ahead
    };
    for (const auto& [address, speed] : {Stroke{"Assets/Animations/Common/swim/swim_tread.anim", 0},
                                         {"Assets/Animations/Common/swim/Swim_Breast.anim", 0.9f},
                                         {"Assets/Animations/Common/swim/Swim_craswl.anim", 1.6f},
                                         {"Assets/Animations/Common/swim/Swim_Glide.anim", 0},
                                         {"Assets/Animations/Common/swim/Swim_Under.anim", 1.8f}}) {
        SCOPED_TRACE(address);
        const auto stroke = clip(address);
        ASSERT_TRUE(stroke);
        EXPECT_TRUE(stroke->IsLooping());
        // Across the loop's end as well: a stroke carries on at the same pace.
        const Vector3 moved = stroke->MotionBetween(0.5, 1.5).Position / stroke->Length();
        // From half of one round to half of the next is one whole length, so dividing by the
        // length gives a speed: 1.08 m in a clip of 1.2 s is 0.9 m/s.
        EXPECT_THAT(moved, Testing::IsNear(Math::Forward * speed, 0.01f));
    }
    for (const char* address :
         {"Assets/Animations/Common/swim/Swim_Dive_Under.anim", "Assets/Animations/Common/swim/Swim_jumpout.anim",
          "Assets/Animations/Common/ped/climb_idle.anim"})
        EXPECT_TRUE(clip(address)) << address;

    // From hanging 2.1 m below the top and 0.2 m off the wall, pulling up and standing end on the top; the client
    // moves the body only after the first quarter of a stand or a vault.
    const auto pull = clip("Assets/Animations/Common/ped/climb_pull.anim");
    const auto stand = clip("Assets/Animations/Common/ped/climb_stand.anim");
    const auto vault = clip("Assets/Animations/Common/ped/climb_jumpB.anim");
    ASSERT_TRUE(pull && stand && vault);
    const Vector3 pulled = pull->MotionBetween(0, 1).Position;
    EXPECT_THAT(pulled, Testing::IsNear(Vector3(0, 1.2f, 0), 0.01f)) << "to where a low ledge is caught";
    EXPECT_THAT(stand->MotionBetween(0, 0.25).Position, Testing::IsNear(Vector3(0), 0.01f));
    // The pull's 1.2 m and the stand's 0.9 m add up to the 2.1 m climbed. Of the 0.6 m ahead, 0.2
    // m goes to reaching the wall, which leaves the body 0.4 m in from the edge.
    EXPECT_THAT(pulled + stand->MotionBetween(0.25, 1).Position, Testing::IsNear(Vector3(0, 2.1f, 0.6f), 0.01f));
    const Vector3 over = vault->MotionBetween(0.25, 1).Position;
    EXPECT_GT(over.z, 1.3f) << "beyond a thin wall";
    // After the pull the body is 2.1 - 1.2 = 0.9 m below the top, so a rise of less than that ends
    // lower than the wall it crossed.
    EXPECT_LT(over.y, 0.9f) << "and down behind it";
}

} // namespace
} // namespace Drovik::Sandbox
