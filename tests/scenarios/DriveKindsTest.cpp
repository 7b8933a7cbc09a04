#include "game/players/abilities/Drive.h"
#include "game/players/characters/Character.h"
#include "game/vehicles/VehicleInput.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/vehicles/controllers/Boat.h"
#include "sandbox/content/town/Ground.h"
#include "tests/harness/PlayTest.h"

namespace Drovik::Players {
namespace {

using namespace Sandbox;
using namespace Vehicles;
using Testing::IsNear;

constexpr std::string_view ActionKey = "f";
constexpr int Dinghy = 404, Jetmax = 405;
constexpr float Southward = 180; ///< out to sea from the mooring
/// On the pier's deck, beside the mooring.
const Vector3 OnThePier = Town::BoatMooring + Vector3(-7, 1.6f, 0);

/// The kinds that aren't cars, driven through the client and the sandbox's server.
class DrivingKinds : public Testing::PlayTest {
protected:
    DrivingKinds() { LaunchAndSpawn(OnThePier); }

    template <class Kind>
    Kind& Place(VehicleId id, const Vector3& position, int model, float angle = 0) {
        Send(Rules::VehicleAdd(id, {model, Swapped(position), angle}));
        RunUntil([id] { return VehiclesPool::Get(id) && !VehiclesPool::Get(id)->IsFreezed(); });
        RunFor(2);                                // to settle: a boat bobs a while once it is put on the water
        if constexpr (std::is_same_v<Kind, Boat>) // the models have no anchor of their own
            EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("missing 'Anchor'")));
        return *VehiclesPool::Get<Kind>(id);
    }

    static const Drive& DriveOf(const Player& player) { return *player.Controller()->GetAbility<Drive>(); }

    void RunUntilState(const Player& player, DriveState state) {
        RunUntil([&] { return DriveOf(player).IsActive() && DriveOf(player).DriveState() == state; });
    }

    /// The last that the server heard, in the client's axes.
    std::optional<DriverRecord> LastDriverRecord() {
        Client().CatchUp(Server);
        std::optional<DriverRecord> record;
        while (const auto message = Server.Take(Packet::DriverSync)) {
            Reader in(*message);
            record = DriverRecord::Read(in);
        }
        return record;
    }

    /// Degrees of heading, clockwise from north.
    static float Heading(const BaseVehicle& vehicle) {
        const Vector3 forward = vehicle.Object().Forward();
        return Math::Rad2Deg * std::atan2(forward.x, forward.z);
    }
};

/// The helm is the move axes' while the local player drives: W pushes, A and D swing the outboards. Getting out of a
/// boat has no clip, so the player is out at once.
TEST_F(DrivingKinds, ABoatAtTheMooringIsBoardedDrivenTurnedAndLeftAtOnce) {
    Boat& boat = Place<Boat>(1, Town::BoatMooring, Dinghy, Southward);
    boat.SetEngineState(true);
    Await(Me().SetPosition(boat.Object().TransformPoint({0, 0.9f, -1.2f}), false)); // aboard, behind the seat
    RunFor(1);
    HoldKey(ActionKey);
    RunUntilState(Me(), DriveState::SitDriver);
    EXPECT_EQ(Receive(Rpc::EnterVehicle).U16(), 1);
    EXPECT_EQ(boat.Driver(), &Me());
    EXPECT_EQ(Me().Object().Parent(), &boat.Seats.at(0)->Object());
    EXPECT_THAT(Me().Object().LocalPosition(), IsNear(Vector3(0, -0.65f, 0), 0.01f));

    const Vector3 start = boat.Object().Position();
    SetKey("w", true);
    RunFor(6);
    EXPECT_EQ(boat.Input.States().Throttle, 1);
    EXPECT_GT(Math::Dot(boat.Object().Position() - start, -Math::Forward), 8) << "out to sea";
    EXPECT_NEAR(std::abs(Heading(boat)), 180, 5) << "straight on";
    const auto record = LastDriverRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->VehicleId, 1);
    EXPECT_THAT(Swapped(record->Position), IsNear(boat.Object().Position(), 3.f)) << "as of a moment ago";
    EXPECT_GT(Math::Length(record->Speed) * 51, 2) << "in m/s";

    // Heading south, the left is the open water to the east.
    const auto turnFor = [&](std::string_view key, float seconds) {
        const float before = Heading(boat) + 360;
        SetKey(key, true);
        RunFor(seconds);
        SetKey(key, false);
        return std::fmod(Heading(boat) + 360 - before + 540, 360.f) - 180;
    };
    EXPECT_LT(turnFor("a", 4), -20) << "to port";
    EXPECT_GT(turnFor("d", 4), 20) << "to starboard";

    SetKey("w", false);
    HoldKey(ActionKey);
    EXPECT_EQ(Receive(Rpc::ExitVehicle).U16(), 1);
    EXPECT_FALSE(DriveOf(Me()).IsActive());
    EXPECT_EQ(Me().Object().Parent(), &PlayersPool::PlayersTransform());
    EXPECT_TRUE(Me().Controller()->HasActiveMover() && !Me().InVehicle() && !boat.Driver());
    RunFrame();
    EXPECT_FALSE(boat.Object().Get<VehicleInput>());
    EXPECT_EQ(boat.Input.States().Throttle, 0) << "nobody holds the throttle";
}

/// Another client's driver steers the boat through his records, and the boat's own gathering of its helm leaves that
/// be; a passenger rides along.
TEST_F(DrivingKinds, ARemoteDriversRecordsSteerABoatThatCarriesAPassenger) {
    // The driver first, so that the boat's own update comes after his in each frame.
    const RemotePlayer& driver = AddOther(OnThePier + Vector3(0, 0, 5));
    Boat& boat = Place<Boat>(1, Town::BoatMooring, Jetmax);
    DriverRecord record{.VehicleId = 1, .Input = {.LeftRight = static_cast<uint16_t>(-64)}};
    record.Position = Swapped(boat.Object().Position());
    Send(record.Relayed(driver.ID()));
    RunUntil([&] { return boat.Driver() == &driver; });
    Send(Message(Rpc::PutPlayerInVehicle).U16(1).U8(1));
    RunUntilState(Me(), DriveState::SitPassenger);

    const Vector3 start = boat.Object().Position();
    record.Speed.x = 3.f / 51; // east, away from the pier
    for (int frame = 0; frame < 60; ++frame) {
        record.Position.x += 0.1f;
        Send(record.Relayed(driver.ID()));
        RunFor(0.033f);
        ASSERT_EQ(boat.Input.States().Steering, -0.5f) << "at frame " << frame;
    }
    EXPECT_FLOAT_EQ(boat.Rudders[0].Angle, 10) << "half of its 20 degrees, to port";
    EXPECT_NEAR(boat.Object().Position().x, start.x + 6, 1);
    EXPECT_NEAR(MyPosition().x, boat.Seats.at(1)->Object().Position().x, 0.1f);
    EXPECT_EQ(boat.GetPlayerOnSeat(*boat.Seats.at(1)), &Me());
}

} // namespace
} // namespace Drovik::Players
