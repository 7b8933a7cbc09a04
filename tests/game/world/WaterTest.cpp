/*
 * Checks that water is drawn where the buoyancy code samples it, and that streamed ocean keeps
 * track of the players in it. The fixture updates the world stream itself at the start of each
 * step, and its helper places a target and waits until water covers that place. One test compares
 * rendered pixels with sampled heights; the other moves a body in and out and then takes the
 * target away.
 */
#include "game/players/LocalPlayer.h"
#include "game/world/stream/WorldStream.h"
#include "game/world/water/Waves.h"
#include "tests/harness/PlayerTables.h"
#include "tests/support/DrawingTest.h"
#include "tests/support/Obstacles.h"

namespace Drovik {
namespace {

using Tidewell::WaterObject;
using Tidewell::Buoyancy::SampleWaves;

class WaterTest : public Engine::DrawingTest {
protected:
    WaterTest() {
        Testing::LoadPlayerTables(*this);
        Engine::Scene::Current().On(Engine::Phase::BeginStep).Subscribe([] { WorldStream::Update(12); });
        WorldStream::SetDistance(100);
    }

    // Returns the water that contains `place`. The search is repeated after the wait, because an
    // iterator from an earlier frame may no longer be valid. The target is kept in `m_Target` so
    // that a test can remove it.
    WaterObject& LoadWaterAt(const Vector3& place) {
        m_Target = WorldStream::CreateTargetObject(place, 100, true);
        const auto find = [&] {
            return std::ranges::find_if(WaterObject::Instances(),
                                        [&](auto* water) { return water->IsPointInside(place); });
        };
        RunUntil([&] { return find() != WaterObject::Instances().end(); });
        return **find();
    }

    Engine::Ref<Engine::SceneObject> m_Target;
};

TEST_F(WaterTest, WhatIsDrawnIsWhatIsSampled) {
    const Vector3 middle(300, 5, -450);
    const auto corner = [&](float x, float z, float waves) {
        return WaterPlane::Point{middle + Vector3(x, 0, z), {}, waves};
    };
    WorldStream::AddItem(std::make_shared<WaterPlane>(1, WaterPlane::Corners{corner(75, 75, 3), corner(-75, 75, 0.5f),
                                                                             corner(75, -75, 2), corner(-75, -75, 0)}),
                         true);
    WaterObject& water = LoadWaterAt(middle);
    // Stops the waves at one moment, so that tiles placed by sampling still match the surface when
    // it is drawn.
    Tidewell::Buoyancy::SetCustomTime(123.4f);
    TheCamera.Object().SetPosition(middle + Math::Up * 500.f);
    // From 500 up, 17 degrees show about 2 * 500 * tan(8.5) = 149, nearly the whole 150 of the
    // plane. The near plane at 400 leaves the depth precision to the range where the water is.
    TheCamera.FieldOfView = 17;
    TheCamera.NearClip = 400;

    // A tile a little above the sampled height shows, and one a little below is covered.
    constexpr float Margin = 0.3f;
    float highest = 0;
    for (const float lift : {Margin, -Margin}) {
        std::vector<Engine::Ref<Engine::MeshRenderer>> tiles;
        for (int i = 0; i < 36; ++i) {
            // A grid of six by six: the factors run from -2.5 to 2.5, so the tiles lie up to 62.5
            // from the middle, inside the plane's 75.
            Vector3 place = middle + Vector3(i % 6 - 2.5f, 0, i / 6 - 2.5f) * 25.f;
            place.y = SampleWaves(place, water, 1).Height + lift;
            highest = std::max(highest, place.y - middle.y);
            tiles.emplace_back(AddSquare(place, 2, Paint(Engine::Red)));
        }
        Draw();
        for (const auto& tile : tiles) {
            EXPECT_EQ(At(tile->Object().Position()).r > 0.9f, lift > 0);
            // Hidden before the next round, as the raised tiles would otherwise show above the
            // lowered ones.
            tile->SetEnabled(false);
        }
    }
    // On flat water the comparison would prove little, so some wave has to rise well beyond the
    // margin.
    EXPECT_GT(highest, 5 * Margin);

    // This corner was given a wave height of 0, so the surface there is exactly at rest.
    EXPECT_EQ(SampleWaves(middle - Vector3(75, 0, 75), water, 1).Height, middle.y);
    water.Object().Get<Engine::MeshRenderer>()->MaterialAt(0)->SetFloat("_WaveCount", 0);
    EXPECT_EQ(SampleWaves(middle, water, 1, true).Height, middle.y);
}

TEST_F(WaterTest, TheOpenOceanKnowsWhoIsInItUntilItGoes) {
    TheCamera.SetEnabled(false);
    const Vector3 place(3150, 0, 0);
    WaterObject& water = LoadWaterAt(place);
    // The cell is centred on 3150 and reaches 75 each way, with the edge at 3225 left out; a
    // height of 99 does not matter here.
    EXPECT_TRUE(water.IsPointInside({3224.9f, 99, -74.9f}));
    EXPECT_FALSE(water.IsPointInside({3225, 0, 0}));

    Engine::Rigidbody& body = Testing::AddCrate(place);
    // Kinematic, so that gravity and buoyancy leave the body at the height it is given.
    body.SetKinematic(true);
    const auto& waters = body.Object().Add<Players::Player>().ActiveWaterObjects;
    // Returning to 0 shows that the water notices a body again after it has left. Being 50 above
    // takes it out of both lists.
    for (const float height : {0.f, 50.f, 0.f}) {
        body.SetPosition(place + Math::Up * height);
        RunFor(0.1f);
        EXPECT_EQ(waters.size(), height == 0 ? 1u : 0u);
        EXPECT_EQ(water.IsOccupied(), height == 0);
    }

    int destroyed = 0;
    water.OnDestroyed.Subscribe([&](WaterObject&) { ++destroyed; });
    WorldStream::RemoveTargetObject(*m_Target);
    RunUntil([] { return WaterObject::Instances().empty(); });
    EXPECT_EQ(destroyed, 1);
    // The body never left the water, so the water must take itself off the player's list as it is
    // destroyed.
    EXPECT_TRUE(waters.empty());
}

} // namespace
} // namespace Drovik
