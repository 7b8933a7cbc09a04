/*
 * Plays whole scenes with a test server in which a player gets into, drives, rides in and leaves
 * vehicles. Orders go in as server messages or key presses, RunFor and RunUntil let the game
 * advance, and the checks then read the Drive ability, the vehicles' seats and the records sent to
 * the server. Vehicles are first put down with Place, which returns only when they can be used.
 * Positions on the wire have the height in z and the way north in y, so Swapped stands wherever a
 * record meets a scene position.
 */
#include "game/players/abilities/Drive.h"

#include "game/core/Game.h"
#include "game/data/items/ItemsData.h"
#include "game/players/Weapon.h"
#include "game/players/characters/Character.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/vehicles/controllers/Automobile.h"
#include "game/vehicles/sound/EngineSound.h"
#include "tests/harness/PlayTest.h"
#include "tests/support/Obstacles.h"

namespace Drovik::Players {
namespace {

using namespace Sandbox;
using namespace Vehicles;
using Testing::IsNear;

// The first key asks for seat 0 on foot and gets the player out when seated; the second asks for
// seat 1.
constexpr std::string_view ActionKey = "f", PassengerKey = "g";
constexpr int Saloon = 400, Coupe = 401, Truck = 402, TrailerModel = 403;

// Lies along x alone, which the swap of axes leaves as it is, so the same vector can be added to
// wire positions and to scene positions.
const Vector3 TwinShift{-20, 0, 0};
// Vehicle 1 is mirrored by vehicle 11 and trailer 2 by trailer 12, so each test's own ids have to
// stay below 11.
constexpr VehicleId TwinIds = 10;

class Driving : public Testing::PlayTest {
protected:
    // A car at x = 20 with angle 0 then has its driver's door on the player's side, 3 units away
    // at most.
    Driving() { LaunchAndSpawn({17, 10, 0}); }

    // Waits until the pool has the vehicle and it is no longer frozen, then half a second more for
    // it to settle on its wheels. Kind has to fit the model, as Trailer does for TrailerModel. The
    // reference is good only while the vehicle stays in the pool.
    template <class Kind = Automobile>
    Kind& Place(VehicleId id, const Vector3& position, int model = Saloon, float angle = 0) {
        Send(Rules::VehicleAdd(id, {model, Swapped(position), angle}));
        RunUntil([id] { return VehiclesPool::Get(id) && !VehiclesPool::Get(id)->IsFreezed(); });
        RunFor(0.5f);
        return *VehiclesPool::Get<Kind>(id);
    }

    static Drive& DriveOf(const Player& player) { return *player.Controller()->GetAbility<Drive>(); }

    // Reads the state through the player's controller, so it serves for a remote player as well as
    // for our own.
    void RunUntilState(const Player& player, DriveState state) {
        RunUntil([&] { return DriveOf(player).IsActive() && DriveOf(player).DriveState() == state; });
    }

    // Seats the player by the server's order, without a key. Seat 0 is the driver's and ends in
    // SitDriver, any other number in SitPassenger, so the wait has to be chosen by the seat.
    void SeatMe(VehicleId id, uint8_t seat) {
        Send(Message(Rpc::PutPlayerInVehicle).U16(id).U8(seat));
        RunUntilState(Me(), seat == 0 ? DriveState::SitDriver : DriveState::SitPassenger);
    }

    // Getting in changes the parent, the mover and the network updates, and each must be back. An
    // Up().y above 0.999 allows a tilt of about 2.5 degrees, so a player left leaning as the car
    // did is noticed.
    static void ExpectOnFoot(const Player& player) {
        EXPECT_FALSE(player.InVehicle());
        EXPECT_EQ(player.Object().Parent(), &PlayersPool::PlayersTransform());
        EXPECT_TRUE(player.Controller()->HasActiveMover() && player.NetworkUpdate());
        EXPECT_GT(player.Object().Up().y, 0.999f);
    }

    // Empties the queue of driver records and keeps the last one. With none queued it returns a
    // default record, so the car must have been driven before the call.
    DriverRecord LastDriverRecord() {
        Client().CatchUp(Server);
        DriverRecord record;
        while (const auto message = Server.Take(Packet::DriverSync)) {
            Reader in(*message);
            record = DriverRecord::Read(in);
        }
        return record;
    }

    /// From now on the server hands back all that our player sends as `twin`'s, `TwinShift` away and in the vehicles
    /// `TwinIds` higher. So one client is both ends of the link.
    void EchoAs(PlayerId twin) {
        // The handlers below run after this method has returned, so they capture this lambda and
        // the twin's id by copy.
        const auto send = [this](const Message& message) { Server.Send(Me().ID(), message); };
        Server.On(Packet::OnFootSync, [=](Sandbox::Player&, Reader& in) {
            OnFootRecord record = OnFootRecord::Read(in);
            record.Position += TwinShift;
            send(record.Relayed(twin));
        });
        Server.On(Packet::DriverSync, [=](Sandbox::Player&, Reader& in) {
            DriverRecord record = DriverRecord::Read(in);
            record.Position += TwinShift;
            record.VehicleId += TwinIds;
            // A trailer id of 0 means that none is towed and has to stay 0; 2 becomes 12.
            record.TrailerId += record.TrailerId ? TwinIds : 0;
            send(record.Relayed(twin));
        });
        Server.On(Rpc::EnterVehicle, [=](Sandbox::Player&, Reader& in) {
            // The vehicle's id comes before the seat in the message. The chained calls keep that
            // order, since in C++17 the object of a call is evaluated before its arguments.
            send(Message(Rpc::EnterVehicle).U16(twin).U16(in.U16() + TwinIds).U8(in.U8()));
        });
        Server.On(Rpc::ExitVehicle, [=](Sandbox::Player&, Reader&) { send(Message(Rpc::ExitVehicle).U16(twin)); });
    }
};

TEST_F(Driving, ThePlayerWalksToTheDoorDrivesOffAndGetsOut) {
    Automobile& car = Place(1, {20, 10.3f, 0});
    EXPECT_GT(Page().CountScripts("hasNearestVehicle = true"), 0);
    HoldKey(ActionKey);
    // The notice carries the vehicle's id and then the seat, and the reads must follow that order.
    Reader notice = Receive(Rpc::EnterVehicle);
    EXPECT_EQ(notice.U16(), 1);
    EXPECT_EQ(notice.U8(), 0);
    RunUntilState(Me(), DriveState::GetIn);
    EXPECT_GT(car.Doors.at(0)->OpenAngle(), 20);
    RunUntilState(Me(), DriveState::SitDriver);
    // The door closes only after the player counts as seated, so it is waited for separately.
    RunUntil([&] { return !car.Doors.at(0)->IsOpen(); });
    // Climbing in must not shove the car away from where it was placed.
    EXPECT_THAT(car.Object().Position(), IsNear(Vector3(20, 10.75f, 0), 0.2f));

    car.SetEngineState(true);
    SetKey("w", true);
    RunFor(3);
    const DriverRecord record = LastDriverRecord();
    EXPECT_EQ(record.VehicleId, 1);
    // The car faces along the scene's z, which is y in the record, so driving ahead shows up here.
    EXPECT_GT(record.Position.y, 5);
    EXPECT_THAT(Swapped(record.Position), IsNear(car.Object().Position(), 1.f));
    // The position is local to the seat: after three seconds of driving the player must still sit
    // where he was put.
    EXPECT_THAT(Me().Object().LocalPosition(), IsNear(Vector3(0, -0.65f, 0), 0.02f));
    EXPECT_GT(Page().CountScripts("setSpeed("), 10);
    SetKey("w", false);
    SetKey("space", true);
    // The car is braked to a stand first, so that the place where the player gets out can be
    // compared with the car's.
    RunUntil([&] { return car.Speed() < 0.1f; });
    SetKey("space", false);

    HoldKey(ActionKey);
    EXPECT_EQ(Receive(Rpc::ExitVehicle).U16(), 1);
    RunUntil([&] { return !DriveOf(Me()).IsActive(); });
    RunFor(0.5f);
    ExpectOnFoot(Me());
    EXPECT_EQ(car.Driver(), nullptr);
    EXPECT_EQ(Game::MainCamera().Mode(), CameraMode::Ped);
    // The driver's door is on the side of smaller x, and the player must stand clear of the body
    // there.
    EXPECT_LT(MyPosition().x, car.Object().Position().x - 1);
    EXPECT_NEAR(MyPosition().y, 10, 0.2f);
    // An on-foot record holds a point one unit above the player's scene position.
    EXPECT_THAT(Swapped(TakeRecords().back().Position), IsNear(MyPosition() + Math::Up, 0.2f));
}

/// The engine of the car that the player drives is heard once it runs: idling, its low layer, and as it is revved, the
/// layers of higher revolutions, each louder and higher than the idle.
TEST_F(Driving, TheEngineOfTheDrivenCarIsHeardAndRisesAsItIsRevved) {
    Automobile& car = Place(1, {20, 10.3f, 0});
    Send(Message(Rpc::PutPlayerInVehicle).U16(1).U8(0));
    RunUntilState(Me(), DriveState::SitDriver);
    const EngineSound& sound = *car.Object().Get<EngineSound>();
    EXPECT_FALSE(sound.IsEnabled()) << "silent while the engine is off";
    car.SetEngineState(true);
    RunFor(1);
    ASSERT_TRUE(sound.IsEnabled());
    const Engine::AudioSource* idle = sound.Layer(EngineSoundType::Idle);
    ASSERT_TRUE(idle && idle->IsPlaying());
    const float idleVolume = idle->Volume;
    EXPECT_GT(idleVolume, 0);

    SetKey("w", true);
    RunFor(3);
    SetKey("w", false);
    // Which layer leads depends on the revolutions reached, so the loudest of the three is looked
    // up by its volume. A layer that doesn't exist counts as 0 and can't win against one that
    // plays.
    const auto loudest = std::ranges::max(
        {EngineSoundType::LowRPM, EngineSoundType::MediumRPM, EngineSoundType::HighRPM}, {}, [&](EngineSoundType type) {
            const Engine::AudioSource* layer = sound.Layer(type);
            return layer ? layer->Volume : 0.f;
        });
    const Engine::AudioSource* revving = sound.Layer(loudest);
    ASSERT_TRUE(revving && revving->IsPlaying());
    EXPECT_GT(revving->Volume, 0.1f);
    EXPECT_GT(revving->Pitch, 1) << "higher as it revs";
}

// The lock doesn't stop the notice to the server: it goes out with seat 1, and the ability then
// ends by itself with the player on foot.
TEST_F(Driving, ALockedDoorKeepsThePlayerOutAndWallsDecideTheWayOut) {
    Automobile& car = Place(1, {20, 10.3f, 0});
    car.IsDoorsLocked = true;
    HoldKey(PassengerKey);
    Reader notice = Receive(Rpc::EnterVehicle);
    // Skips the vehicle's id to get to the seat.
    notice.U16();
    EXPECT_EQ(notice.U8(), 1);
    RunUntil([&] { return !DriveOf(Me()).IsActive(); });
    ExpectOnFoot(Me());

    // Seats the player, puts a wall at `wallX` and has the server order him out. The walls stay,
    // so the second call finds both sides shut.
    const auto getOutBeside = [&](float wallX) {
        SeatMe(1, 0);
        Testing::AddBox({wallX, 11, 0}, {0.2f, 4, 6});
        Send(Message(Rpc::RemovePlayerFromVehicle));
        RunUntil([&] { return !DriveOf(Me()).IsActive(); });
        EXPECT_EQ(car.Driver(), nullptr);
    };
    // The wall at 18.6 stands before the driver's door, so he comes out on the far side, beyond
    // 21.
    getOutBeside(18.6f);
    EXPECT_GT(MyPosition().x, 21);
    // With walls at 18.6 and 21.4 neither side is free, and he ends on top of the car: still near
    // x = 20, but above 11.5.
    getOutBeside(21.4f);
    EXPECT_NEAR(MyPosition().x, 20, 0.3f);
    EXPECT_GT(MyPosition().y, 11.5f);
}

TEST_F(Driving, SeatingLeavesTheLastVehicleAndAFailedOrderDoesNotSilenceThePlayer) {
    const Automobile &first = Place(1, {20, 10.3f, 0}), &second = Place(2, {30, 10.3f, 0});
    // Neither order can be carried out: there is no vehicle 77, and the saloon has no seat 9.
    Send(Message(Rpc::PutPlayerInVehicle).U16(77).U8(0));
    Send(Message(Rpc::PutPlayerInVehicle).U16(1).U8(9));
    // Drops the records sent so far, so that those found after the next second show that the
    // player still reports himself.
    TakeRecords();
    RunFor(1);
    EXPECT_FALSE(TakeRecords().empty());

    SeatMe(1, 0);
    // The order comes while he sits in the first car, which must give up its passenger, its driver
    // and its drive reference without his getting out.
    SeatMe(2, 1);
    EXPECT_TRUE(first.PlayersInside.empty() && !first.Driver() && first.DriveReferences == 0);
    EXPECT_EQ(second.GetPlayerOnSeat(*second.Seats.at(1)), &Me());
    Reader record = Receive(Packet::PassengerSync);
    EXPECT_EQ(record.U16(), 2);
    EXPECT_EQ(record.U8(), 1);
}

/// A bat would stand out through the roof: what is in hand is put out of sight on the seat, also when it changes there.
TEST_F(Driving, AWeaponInHandIsOutOfSightWhileSeated) {
    // Having no weapon at all also counts as not shown, which is why the last check on the seat
    // first asserts that there is one.
    const auto shown = [] { return Me().Weapon() && Me().Weapon()->Object().IsActiveInHierarchy(); };
    const auto& bat = *dynamic_cast<const WeaponInfo*>(ItemsData::Info("Bat"));
    Me().Items.Add(bat, 1);
    RunUntil(shown);
    Place(1, {20, 10.3f, 0});
    SeatMe(1, 0);
    EXPECT_FALSE(shown());
    // Going to the fists and back puts the bat in hand anew while seated, where it must come up
    // hidden.
    Me().Items.SetActiveWeapon("Fist");
    Me().Items.SetActiveWeapon("Bat");
    RunFor(0.5f);
    ASSERT_NE(Me().Weapon(), nullptr);
    EXPECT_FALSE(shown());

    HoldKey(ActionKey);
    RunUntil([&] { return !DriveOf(Me()).IsActive(); });
    EXPECT_TRUE(shown());
}

// Goes through 21 cases, seven states with three delays each. In each the vehicle is removed under
// the player, who must be on foot again a tenth of a second later.
TEST_F(Driving, AVehicleMayGoAtAnyMomentOfGettingInOrOut) {
    using enum DriveState;
    for (const DriveState state : {Move, Open, GetIn, SitClose, SitDriver, GetOut, Close}) {
        for (const float delay : {0.f, 0.4f, 0.9f}) {
            SCOPED_TRACE(fmt::format("{} s into state {}", delay, static_cast<int>(state)));
            // The round before may have left him elsewhere, so each starts from the spawn point.
            Me().SetPosition({17, 10, 0}, false);
            // The Ref turns false once the car is gone, which the assertion below relies on; a
            // plain reference would dangle.
            const Engine::Ref<Automobile> car = Place(1, {20, 10.3f, 0});
            // States of getting out start from the seat, those of getting in from the ground. Open
            // takes only the key, SitDriver only the seating, and GetOut both.
            if (state >= SitDriver && state != SitClose)
                SeatMe(1, 0);
            if (state != SitDriver)
                HoldKey(ActionKey);
            RunUntilState(Me(), state);
            RunFor(delay);
            VehiclesPool::Remove(1);
            RunFor(0.1f);
            ASSERT_FALSE(car || DriveOf(Me()).IsActive());
            ExpectOnFoot(Me());
        }
    }
}

TEST_F(Driving, AnotherClientSeesThePlayerGetInTowAndGetOut) {
    const RemotePlayer& twin = AddOther(MyPosition() + TwinShift);
    Automobile &truck = Place(1, {20, 10.3f, 0}, Truck),
               &twinTruck = Place(11, Vector3(20, 10.3f, 0) + TwinShift, Truck);
    const Trailer& trailer = Place<Trailer>(2, {20, 10.3f, -20}, TrailerModel);
    const Trailer& twinTrailer = Place<Trailer>(12, Vector3(20, 10.3f, -20) + TwinShift, TrailerModel);
    // Has to be in place before the key is held, or the notice of getting in wouldn't reach the
    // twin.
    EchoAs(twin.ID());

    HoldKey(ActionKey);
    RunUntilState(twin, DriveState::Open);
    RunUntilState(twin, DriveState::SitDriver);
    RunUntilState(Me(), DriveState::SitDriver);
    RunUntil([&] { return twinTruck.Driver() == &twin; });

    // Only our own truck gets this order. The twin's truck learns of its trailer from the driver
    // records, where 2 has become 12.
    Send(Message(Rpc::AttachTrailerToVehicle).U16(2).U16(1));
    truck.SetEngineState(true);
    SetKey("w", true);
    // Follows 3.6 seconds of driving. The client catches up with the echoed records before each
    // comparison, and the twin may be off by one unit at most.
    for (int frame = 0; frame < 120; ++frame) {
        RunFor(0.03f);
        Client().CatchUp(Server);
        ASSERT_THAT(twinTruck.Object().Position(), IsNear(truck.Object().Position() + TwinShift, 1.f));
    }
    SetKey("w", false);
    EXPECT_GT(trailer.Speed(), 2);
    EXPECT_EQ(twinTruck.Trailer(), &twinTrailer);
    EXPECT_EQ(Receive(Packet::TrailerSync).U16(), 2);
    SetKey("space", true);
    RunUntil([&] { return truck.Speed() < 0.1f; });
    SetKey("space", false);

    HoldKey(ActionKey);
    RunUntilState(twin, DriveState::GetOut);
    RunUntil([&] { return !DriveOf(twin).IsActive() && !DriveOf(Me()).IsActive(); });
    // The twin is moved by records that arrive later, so his place is waited for, not checked at
    // once.
    RunUntil([&] { return Math::Distance(twin.Object().Position(), MyPosition() + TwinShift) < 0.3f; });
    ExpectOnFoot(twin);
}

TEST_F(Driving, APassengerRidesWithARemoteDriverWhoseSeatIsFreedWhenHeGoes) {
    const RemotePlayer& driver = AddOther({10, 10, 0});
    const Automobile &car = Place(1, {20, 10.3f, 0}), &other = Place(2, {40, 10.3f, 0});
    DriverRecord record{.VehicleId = 1, .Position = Swapped(car.Object().Position())};
    // A driver record is enough to put the remote player at the wheel.
    Send(record.Relayed(driver.ID()));
    HoldKey(PassengerKey);
    RunUntilState(Me(), DriveState::SitPassenger);
    // The loop moves the car 0.3 in 0.03 seconds, 10 a second, and the speed in the record has to
    // tell of the same pace.
    record.Speed.y = 10.f / 51;
    for (int frame = 0; frame < 60; ++frame) {
        record.Position.y += 0.3f;
        Send(record.Relayed(driver.ID()));
        RunFor(0.03f);
    }
    // Sixty steps of 0.3 make 18; the margin is for the car trailing behind the records.
    EXPECT_NEAR(MyPosition().z, 18, 2.5f);

    // A record that names another vehicle moves the driver over at once and frees his old seat,
    // while our passenger stays in the car at x = 20.
    Send(DriverRecord{.VehicleId = 2, .Position = Swapped(other.Object().Position())}.Relayed(driver.ID()));
    EXPECT_TRUE(!car.Driver() && other.Driver() == &driver);
    RunFor(0.1f);
    EXPECT_NEAR(MyPosition().x, 20, 1.5f);
    Send(Message(Rpc::WorldPlayerRemove).U16(driver.ID()));
    EXPECT_TRUE(!other.Driver() && other.PlayersInside.empty());
}

TEST_F(Driving, ACarAtFullSpeedCrossesTheTownOnLoadedGround) {
    Automobile& car = Place(1, {20, 10.3f, 0}, Coupe);
    SeatMe(1, 0);
    car.SetPosition({75, 10.7f, -500}, false); // on a street that runs north
    // Asking for z below -400 makes sure that the jump has taken place, and the car stays frozen
    // until it may move there.
    RunUntil([&] { return !car.IsFreezed() && car.Object().Position().z < -400; });
    RunFor(0.1f);
    ASSERT_LT(car.Speed(), 1) << "its door, still open, was left behind";
    car.SetEngineState(true);
    SetKey("w", true);
    // Gives the car 50 seconds for the 950 units from -500 to 450, so the check after the loop
    // tells arrival from running out of time.
    for (int step = 0; step < 500 && car.Object().Position().z < 450; ++step) {
        RunFor(0.1f);
        // The street lies at about 10, so a car below that has fallen through ground that wasn't
        // loaded in time.
        ASSERT_GT(car.Object().Position().y, 10) << "at z = " << car.Object().Position().z;
    }
    EXPECT_GE(car.Object().Position().z, 450);
    // The factor 3.6 turns metres per second into the kilometres per hour of the handling data.
    EXPECT_GT(car.Speed() * 3.6f, 0.8f * car.Handling().MaxSpeedForward);
}

} // namespace
} // namespace Drovik::Players
