/*
 * Checks generated content by its behaviour: that it is reproducible, refuses broken input, moves
 * people at the stated speeds and forms solid ground. Tests on the fixture write into a fresh
 * temporary folder, then decode models and clips or cast rays against the placed collision. The
 * TownLayout tests need no fixture and generate nothing; they work in memory on the placements and
 * the street graph.
 */
#include "sandbox/content/Content.h"

#include "TownCollision.h"
#include "engine/animation/AnimationMixer.h"
#include "engine/assets/Catalog.h"
#include "engine/math/Bounds.h"
#include "engine/model/Model.h"
#include "engine/physics/Physics.h"
#include "sandbox/content/toolkit/DataFiles.h"
#include "sandbox/content/town/Layout.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"

namespace Drovik::Sandbox {
namespace {

using namespace Engine;

class ContentTest : public Testing::SceneTest {
protected:
    Testing::TempFolder m_Folder;
};

TEST_F(ContentTest, IsTheSameEachTimeAndReadable) {
    GenerateContent(m_Folder / "first");
    GenerateContent(m_Folder / "second");
    // The catalogue comes from the first folder and the paths below from the second, so each
    // address compares one generation with the other.
    Await(Catalog::Load(m_Folder / "first/catalog_resources.hash"));

    const Json catalog = ParseJson(Files::Read(m_Folder / "second/catalog_resources.json"));
    for (const auto& [address, path] : catalog.items()) {
        SCOPED_TRACE(address);
        const std::string bytes = Files::Read(*Catalog::Locate(address));
        // A plain comparison inside EXPECT_TRUE keeps a mismatch from printing two whole files, as
        // EXPECT_EQ would.
        EXPECT_TRUE(bytes == Files::Read(m_Folder / "second" / AsText(path)));
        if (address.ends_with(".glb") || address.ends_with(".anim"))
            EXPECT_NO_THROW(Gltf::Parse(bytes));
    }
}

TEST_F(ContentTest, AMissingOrRepeatedAssetFailsBeforeAnythingIsWritten) {
    ResourceTree tree;
    tree.Add(ClipAddress("ped/walk"), "");
    EXPECT_THROW(tree.Add(ClipAddress("ped/WALK"), ""), Error);
    DefinitionsFile(tree, "peds")["peds"]["7"] = {{"model", "nobody"}};
    // This call itself must not throw: the undefined model is reported by Write, before a first
    // file reaches the folder.
    RequireDefinedModels(tree);
    EXPECT_THROW(tree.Write(m_Folder.Root()), Error);
    EXPECT_TRUE(std::filesystem::is_empty(m_Folder.Root()));
}

TEST_F(ContentTest, GaitsHaveTheirSpeedsAndAPlantedFootStaysPut) {
    GenerateContent(m_Folder.Root());
    Model::RegisterComponent("PedModelData", [](SceneObject&, const Json&, const ModelNodes&) {});
    SceneObject& person = Model::Decode(m_Folder / ModelAddress("Peds/walker"))->Instantiate();
    SceneObject* toe = nullptr;
    person.ForEachInTree([&](SceneObject& bone) { toe = bone.Name() == "LeftToe" ? &bone : toe; });
    auto& mixer = person.Add<AnimationMixer>(person);
    AnimationLayer& layer = mixer.AddLayer();

    for (const auto& [name, speed] :
         {std::pair{"idle", 0.f}, {"walk", 1.5f}, {"run", 4.5f}, {"sprint", 7.f}, {"guncrouchfwd", 1.1f}}) {
        SCOPED_TRACE(name);
        const auto state = layer.Play(AnimationClip::Decode(m_Folder / ClipAddress(fmt::format("ped/{}", name))));
        // The stretch from 0.96 to 1.09 runs across the loop's end, so the pace and the planted
        // foot are checked over the seam as well.
        state->SetNormalizedTime(0.96f);
        Bounds footprint;
        while (state->NormalizedTime() < 1.09f) {
            constexpr float Frame = 0.004f;
            RunFrame(Frame);
            ASSERT_THAT(mixer.DeltaPosition() / Frame, Testing::IsNear(Math::Forward * speed, 0.01f));
            // The person is moved by the clip's own motion before the toe is measured, so that a
            // planted toe holds still in the world. At a sprint one frame covers 7 * 0.004 = 0.028
            // m, so a single frame out of step would already exceed the 0.015 m allowed.
            person.SetPosition(person.Position() + mixer.DeltaPosition());
            footprint.Encapsulate(toe->Position());
        }
        EXPECT_LT(Math::Length(footprint.Size()), 0.015f);
        EXPECT_NEAR(footprint.Min.y, 0.02f, 0.01f);
    }
}

TEST_F(ContentTest, TheGroundIsSolidAtItsHeights) {
    using namespace Town;
    GenerateContent(m_Folder.Root());
    Testing::PlaceTownCollision(m_Folder.Root());
    const auto heightAt = [](const Vector3& place) { return Testing::HeightBelow({place.x, 100, place.z}); };

    for (const StreetNode& node : StreetGraph()) {
        for (const Vector3& lane : {Vector3(LaneOffset, 0, LaneOffset), Vector3(-LaneOffset, 0, -LaneOffset)})
            ASSERT_NEAR(heightAt(node.Position + lane), RoadHeight, 0.002f) << testing::PrintToString(node.Position);
    }
    for (float x = -ClearRadius; x <= ClearRadius; x += 5) {
        for (float z = -ClearRadius; z <= ClearRadius; z += 5)
            ASSERT_NEAR(heightAt({x, 0, z}), GroundHeight, 0.002f) << x << ", " << z;
    }
    for (float heading = 0.5f; heading < 360; ++heading) {
        for (float reach = 500; reach < 660; reach += 13)
            ASSERT_GT(heightAt(Math::Euler(0, heading, 0) * Math::Forward * reach), -10) << heading << ", " << reach;
    }
    for (const float x : ShootingRange::TargetXs) {
        const auto hit = Physics::Raycast({x, GroundHeight + 1.4f, ShootingRange::LineZ}, Math::Forward);
        ASSERT_TRUE(hit) << x;
        EXPECT_NEAR(hit->Point.z, ShootingRange::TargetZ, 0.1f) << "a target stops a shot before the wall";
    }
    for (const Climb& climb : Climbs) {
        // At 0.3 m past the foot, stairs have risen by one step and a slope by 0.3 * tan(angle),
        // which is 0.173 m at 30 degrees.
        const float first = climb.StepHeight > 0 ? climb.StepHeight : 0.3f * std::tan(climb.Angle * Math::Deg2Rad);
        EXPECT_NEAR(heightAt({climb.X, 0, Climb::FootZ + 0.3f}), GroundHeight + first, 0.005f) << climb.X;
    }
}

TEST(TownLayout, KeepsTheSquareAndTheStreetsClear) {
    for (const Town::Placement& placement : Town::Placements()) {
        const Town::ObjectKind& kind = Town::KindOf(placement.Model);
        const Vector2 place(placement.Position.x, placement.Position.z);
        // glm::mod rounds down, so negative places wrap as positive ones do, and each axis gets
        // its distance from the nearest line through the middle of a tile. If a tile were 60 m, x
        // = -20 would wrap to 40 and lie 10 m from the line at -30.
        const Vector2 fromStreets = glm::abs(glm::mod(place, Town::TileSize) - Town::TileSize / 2);
        const Vector2 reach = glm::abs(place);
        if (kind.Category == "Ground" ||
            std::max(reach.x, reach.y) > (Town::BlockReach + 0.5f) * Town::TileSize + Town::LotOffset)
            continue;
        const float fromStreet = std::min(fromStreets.x, fromStreets.y);
        ASSERT_GT(std::max(reach.x, reach.y), Town::ClearRadius) << kind.Name;
        ASSERT_GT(fromStreet, Town::KerbOffset) << kind.Name;
        ASSERT_GT(std::abs(fromStreet - Town::WalkwayOffset), 1) << kind.Name;
    }
}

TEST(TownLayout, EveryStreetCanBeReached) {
    const std::vector<Town::StreetNode> nodes = Town::StreetGraph();
    std::vector<int> reached{0};
    // The vector is both the queue and the record of what was reached. The loop goes by index
    // because push_back may move the elements.
    for (size_t i = 0; i < reached.size(); ++i) {
        for (const int link : nodes[reached[i]].Links) {
            if (std::ranges::find(reached, link) == reached.end())
                reached.push_back(link);
        }
    }
    EXPECT_EQ(reached.size(), nodes.size());
}

} // namespace
} // namespace Drovik::Sandbox
