#include "game/physics/Buoyancy.h"
#include "game/players/abilities/Drive.h"
#include "game/players/characters/Character.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/vehicles/controllers/Automobile.h"
#include "game/vehicles/controllers/Boat.h"
#include "sandbox/content/town/Ground.h"
#include "tests/harness/PlayTest.h"

namespace Drovik::Vehicles {
namespace {

using namespace Sandbox;
using Players::DriveState;
using Testing::IsNear;

constexpr int Saloon = 400, Dinghy = 404;
constexpr float Eastward = 270, Southward = 180; ///< degrees anticlockwise from north
constexpr float LandSpinCap = 7;                 ///< rad/s, a body's own

/// On the middle pier's deck, which stands over the water 1.5 m above it, at the mooring's side.
const Vector3 OnTheDeck = Town::BoatMooring + Vector3(-9, 1.5f, 0);
/// At the far end of the pier's landing, looking out over the open sea where the shore has no bed.
const Vector3 AtTheLanding = Vector3(0, 1, -(Town::BlockReach + 1) * Town::TileSize - Town::Pier::End + 1);
/// Where a twin is put from its original: in open water east of the mooring, far enough not to touch.
const Vector3 TwinShift{20, 0, 0};
constexpr VehicleId TwinIds = 10;

/// Floating, sinking and boats, through the client and the sandbox's server, from the middle pier.
class AtTheWaterfront : public Testing::PlayTest {
protected:
    explicit AtTheWaterfront(const Vector3& feet = OnTheDeck + Vector3(-1.5f, 0, 12)) { LaunchAndSpawn(feet); }

    template <class Kind = Automobile>
    Kind& Place(VehicleId id, const Vector3& position, int model = Saloon, float angle = 0) {
        Send(Rules::VehicleAdd(id, {model, Swapped(position), angle}));
        RunUntil([id] { return VehiclesPool::Get(id) && !VehiclesPool::Get(id)->IsFreezed(); });
        if constexpr (std::is_same_v<Kind, Boat>) { // the models have no anchor of their own
            RunFor(2);                              // a boat bobs a while once it is put on the water
            EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("missing 'Anchor'")));
        }
        return *VehiclesPool::Get<Kind>(id);
    }

    /// Of the unoccupied records that the server has got since the last call, in the client's axes.
    std::vector<Vector3> TakeUnoccupiedPositions() {
        Client().CatchUp(Server);
        std::vector<Vector3> positions;
        while (const auto message = Server.Take(Packet::UnoccupiedSync)) {
            Reader in(*message);
            in.Raw(2 + 1 + 2 * 12); // vehicle, seat, roll and direction
            positions.push_back(Swapped(in.Vec()));
        }
        return positions;
    }

    /// From now on the server hands back the player's driver records as `twin`'s, `TwinShift` away and for the
    /// vehicle `TwinIds` higher. So one client is both ends of the link.
    void EchoDriverRecordsAs(PlayerId twin) {
        Server.On(Packet::DriverSync, [this, twin](Sandbox::Player&, Reader& in) {
            DriverRecord record = DriverRecord::Read(in);
            record.Position += Swapped(TwinShift);
            record.VehicleId += TwinIds;
            Server.Find(twin)->Position = record.Position; // as the server keeps track of a player who drives
            Server.Send(Me().ID(), record.Relayed(twin));
        });
    }

    /// A car at the deck's edge, its engine running, shoved off it eastwards into 6 m of water.
    Automobile& ShoveOffThePier(VehicleId id) {
        Automobile& car = Place(id, OnTheDeck + Vector3(0.5f, 0.6f, 0), Saloon, Eastward);
        RunFor(1);
        car.SetEngineState(true);
        car.Rigidbody().SetVelocity(Math::Right * 6.f);
        return car;
    }
};

TEST_F(AtTheWaterfront, ACarShovedOffThePierFloatsAMomentThenSinksAndItsEngineStops) {
    Automobile& car = ShoveOffThePier(1);
    const Buoyancy& buoyancy = *car.Buoyancy();
    RunUntil([&] { return buoyancy.HasBreachedSurface(); });
    RunFor(0.25f);
    EXPECT_FALSE(car.EngineState()) << "drowned";
    EXPECT_EQ(car.Rigidbody().MaxAngularVelocity(), 0.5f) << "it rights itself slowly as it goes down";
    RunFor(3);
    EXPECT_GT(car.Object().Position().y, -1.5f) << "afloat a while";
    RunFor(17);
    EXPECT_NEAR(car.Object().Position().y, -5.7f, 0.5f) << "on the bed, 6 m down";
    EXPECT_LT(Math::Length(car.Rigidbody().Velocity()), 0.5f);
    EXPECT_TRUE(buoyancy.IsInWater() && !car.EngineState());
}

TEST_F(AtTheWaterfront, ABoatLeftByThePierRocksOnTheWavesWithoutDrifting) {
    const Boat& boat = Place<Boat>(1, Town::BoatMooring, Dinghy, Southward);
    const Vector3 start = boat.Object().Position();
    float lowest = Math::Infinity, highest = -Math::Infinity;
    for (int sample = 0; sample < 40; ++sample) {
        RunFor(0.5f);
        const Vector3 position = boat.Object().Position();
        lowest = std::min(lowest, position.y);
        highest = std::max(highest, position.y);
        // Rocking up to some 11°: how far depends on the waves' phase when it is placed, after the town has loaded.
        ASSERT_GT(boat.Object().Up().y, 0.98f) << "upright at " << sample;
        ASSERT_LT(Math::Distance(position * Vector3(1, 0, 1), start * Vector3(1, 0, 1)), 1) << "at " << sample;
    }
    EXPECT_GT(highest - lowest, 0.2f) << "it rides the waves";
    EXPECT_TRUE(highest < 1 && lowest > -0.5f) << lowest << " to " << highest;
}

/// The boat's wake, as another client sees it: each of the driver's records pulls its copy along, through the turns.
TEST_F(AtTheWaterfront, AnotherClientsCopyOfABoatDrivenByKeysFollowsItsWake) {
    const Players::RemotePlayer& twin = AddOther(OnTheDeck + TwinShift);
    Boat& boat = Place<Boat>(1, Town::BoatMooring, Dinghy, Southward);
    const Boat& copy = Place<Boat>(1 + TwinIds, Town::BoatMooring + TwinShift, Dinghy, Southward);
    EchoDriverRecordsAs(twin.ID());
    Send(Message(Rpc::PutPlayerInVehicle).U16(1).U8(0));
    RunUntil([&] { return boat.Driver() == &Me() && copy.Driver() == &twin; });
    boat.SetEngineState(true);

    const auto offCourse = [&] {
        Client().CatchUp(Server);
        return Math::Distance(copy.Object().Position(), boat.Object().Position() + TwinShift);
    };
    // Out to sea at full speed, then hard to port and to starboard, and drifting to a stop.
    float turned = 0; ///< degrees, the most from its first heading
    for (const auto& [keys, seconds] :
         {std::pair{std::vector<std::string_view>{"w"}, 5.f}, {{"w", "a"}, 4.f}, {{"w", "d"}, 6.f}, {{}, 3.f}}) {
        for (const std::string_view key : {"w", "a", "d"})
            SetKey(key, std::ranges::find(keys, key) != keys.end());
        for (float time = 0; time < seconds; time += 0.1f) {
            RunFor(0.1f);
            ASSERT_LT(offCourse(), 1) << "after " << time << " s of " << keys.size() << " keys";
            ASSERT_LT(Math::Angle(copy.Object().Forward(), boat.Object().Forward()), 10)
                << "degrees: its heading isn't foreseen, as its place is";
            turned = std::max(turned, Math::Angle(boat.Object().Forward() * Vector3(1, 0, 1), -Math::Forward));
        }
    }
    EXPECT_GT(Math::Distance(boat.Object().Position(), Town::BoatMooring), 20) << "it went somewhere";
    EXPECT_GT(turned, 20) << "and turned, degrees";
}

/// The server puts a drowning car ashore: it handles as on land, without a spin cap or a sinking displacement.
TEST_F(AtTheWaterfront, ACarPutAshoreInMidDrowningLeavesItsFloatingBehind) {
    Automobile& car = ShoveOffThePier(1);
    const Buoyancy& buoyancy = *car.Buoyancy();
    RunUntil([&] { return car.Rigidbody().MaxAngularVelocity() < 1; });
    RunFor(1);
    const Vector3 ashore(75, 10.7f, -480); // a street of the town
    Send(Message(Rpc::SetVehiclePos).U16(1).Vec(Swapped(ashore)));
    RunUntil([&] { return !car.IsFreezed() && !buoyancy.IsInWater(); });
    RunFor(1);
    EXPECT_THAT(car.Object().Position(), IsNear(ashore, 1.f));
    EXPECT_EQ(car.Rigidbody().MaxAngularVelocity(), LandSpinCap);
    EXPECT_EQ(buoyancy.Displacement, 12);
    EXPECT_FALSE(buoyancy.IsEnabled());
}

/// Beyond the shore the sea has no bed: a wreck is held under the surface rather than falling out of the world, and
/// its records stay a place in it.
TEST_F(AtTheWaterfront, AWreckWhereTheSeaHasNoBedIsHeldUnderTheSurfaceAndStaysInSync) {
    Await(Me().SetPosition(AtTheLanding, false)); // its collision may still be loading
    RunFor(1);
    Automobile& car = Place(1, AtTheLanding + Vector3(0, 1, -20));
    for (int second = 0; second < 60; ++second) {
        RunFor(1);
        const std::vector<Vector3> sent = TakeUnoccupiedPositions();
        ASSERT_TRUE(std::ranges::all_of(
            sent, [](const Vector3& at) { return Math::IsFinite(at) && at.y > -Buoyancy::DeepestDrift - 1; }))
            << "at " << second << " s";
    }
    EXPECT_NEAR(car.Object().Position().y, -Buoyancy::DeepestDrift, 0.5f);
    EXPECT_TRUE(car.Buoyancy()->IsInWater());
    car.Rigidbody().SetVelocity(Math::Right); // so that it has news to send
    RunFor(0.5f);
    const std::vector<Vector3> sent = TakeUnoccupiedPositions();
    ASSERT_FALSE(sent.empty()) << "still near enough to the player to be sent";
    EXPECT_THAT(sent.back(), IsNear(car.Object().Position(), 1.f));
}

} // namespace
} // namespace Drovik::Vehicles
