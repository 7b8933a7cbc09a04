#include "Aircraft.h"
#include "game/core/Game.h"
#include "game/players/PlayersPool.h"
#include "game/vehicles/VehicleInput.h"
#include "tests/harness/HeadlessGame.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneTest.h"

namespace Drovik {
namespace {

using namespace Testing;

/// The keys fly only what the local player drives: a parked aircraft, or another player's, doesn't hear them.
TEST(FlightKeysTest, OnlyTheLocalPilotsAircraftObeysTheKeys) {
    HeadlessGame game;
    Game::Controls().Enable();
    LogCapture log;
    auto& helicopter = AddHelicopter<Quiet<Vehicles::Helicopter>>({0, 0, 20});
    auto& airplane = AddAirplane({20, 0, 20});
    game.RunUntil([&] { return airplane.IsFlying(); });
    Players::Player& other = ObjectAt({}).Add<Players::Player>();
    log.Take(); // the missing sounds, and the other player's weapons

    Engine::Input::Write("<Keyboard>/w", 1.f);
    Engine::Input::Write("<Keyboard>/d", 1.f);
    Engine::Input::Write("<Keyboard>/upArrow", 1.f);
    Engine::Input::Write("<Keyboard>/leftShift", 1.f);
    for (Players::Player* driver : {static_cast<Players::Player*>(nullptr), &other}) {
        helicopter.SetDriver(driver);
        airplane.SetDriver(driver);
        game.RunFrame();
        EXPECT_EQ(Vector3(helicopter.liftInput, helicopter.yawInput, helicopter.pitchInput), Vector3(0));
        EXPECT_EQ(Vector3(airplane.input.pitch, airplane.input.roll, airplane.input.throttle), Vector3(0));
    }

    helicopter.SetDriver(Players::PlayersPool::LocalPlayer());
    airplane.SetDriver(Players::PlayersPool::LocalPlayer());
    game.RunFrame();
    EXPECT_EQ(Vector3(helicopter.liftInput, helicopter.yawInput, helicopter.pitchInput), Vector3(1));
    EXPECT_EQ(Vector3(airplane.input.pitch, airplane.input.roll, airplane.input.throttle), Vector3(1, -1, 1));

    // A vehicle input on an aircraft has no wheels to turn, and leaves it be.
    helicopter.SetUseInput(true);
    airplane.SetUseInput(true);
    game.RunFor(0.5f);
    EXPECT_TRUE(helicopter.Object().Get<Vehicles::VehicleInput>());
    EXPECT_THAT(log.Take(), testing::IsEmpty());

    airplane.SetDriver(nullptr);
    game.RunFrame();
    EXPECT_EQ(airplane.input.pitch, 0) << "the stick is let go of with the aeroplane";
}

/// Another client flies the aeroplane that his player pilots: ours neither pushes, lifts nor drags it, nor lets it
/// fall, so that it goes where his records put it; without him it flies again.
TEST(FlightKeysTest, AnAeroplaneThatAnotherPlayerPilotsOnlyFollowsHisRecords) {
    HeadlessGame game;
    LogCapture log;
    auto& airplane = AddAirplane({0, 30, 0});
    game.RunUntil([&] { return airplane.IsFlying(); });
    Players::Player& other = ObjectAt({}).Add<Players::Player>();
    log.Take();
    airplane.SetEngineState(true);
    airplane.input.stickyThrottle = 1;
    airplane.SetDriver(&other);
    airplane.Rigidbody().SetVelocity(Math::Forward * 40.f);
    game.RunFor(0.5f);
    EXPECT_FALSE(airplane.Rigidbody().UsesGravity());
    EXPECT_THAT(airplane.Rigidbody().Velocity(), IsNear(Math::Forward * 40.f, 0.01f)) << "nothing acts on it";

    airplane.SetDriver(nullptr);
    game.RunFor(0.5f);
    EXPECT_TRUE(airplane.Rigidbody().UsesGravity());
    EXPECT_GT(airplane.Rigidbody().Drag(), 0);
    EXPECT_THAT(log.Take(), testing::IsEmpty());
}

/// H and J move the flaps a notch a press within their travel; K switches the engine off and on.
TEST(FlightKeysTest, TheFlapsMoveANotchAPressAndTheCutoffFlipsTheEngineOncePerPress) {
    HeadlessGame game;
    Game::Controls().Enable();
    LogCapture log;
    auto& airplane = AddAirplane({});
    game.RunUntil([&] { return airplane.IsFlying(); });
    log.Take();
    airplane.SetDriver(Players::PlayersPool::LocalPlayer());
    airplane.SetEngineState(true);
    const auto press = [&](const char* key) {
        Engine::Input::Write(key, 1.f);
        game.RunFrame();
        Engine::Input::Write(key, 0.f);
        game.RunFor(0.1f); // the engines hear it in the next physics step
    };
    for (const auto& [key, flaps] : {std::pair{"<Keyboard>/h", 1},
                                     {"<Keyboard>/h", 2},
                                     {"<Keyboard>/h", 3},
                                     {"<Keyboard>/h", 3},
                                     {"<Keyboard>/j", 2}}) {
        press(key);
        EXPECT_EQ(airplane.input.flaps, flaps) << key;
    }
    EXPECT_EQ(airplane.input.maxFlaps, 3);

    const Kestova::AirplaneEngine& engine = *airplane.engines[0];
    EXPECT_FALSE(engine.engineOff);
    press("<Keyboard>/k");
    EXPECT_TRUE(engine.engineOff);
    press("<Keyboard>/k");
    EXPECT_FALSE(engine.engineOff);

    Engine::Input::Write("<Keyboard>/l", 1.f);
    game.RunFrame();
    EXPECT_TRUE(airplane.input.lightToggle);
    game.RunFrame();
    EXPECT_FALSE(airplane.input.lightToggle) << "for one frame";
    EXPECT_THAT(log.Take(), testing::IsEmpty());
}

} // namespace
} // namespace Drovik
