/*
 * Tests how boats are placed on the water and how the server treats them beside cars. The
 * Waterside tests call the berth calculation directly, with no server. The Boats tests use two
 * clients, one that sends commands and records and a second that watches what reaches it. Where
 * the server's own state matters, they flush the sender and read the state under the lock.
 */
#include "BringingVehicles.h"
#include "sandbox/server/SyncRecords.h"
#include "sandbox/server/rules/Waterside.h"

namespace Drovik::Testing {
namespace {

using namespace Sandbox;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

constexpr int32_t Saloon = 400, Dinghy = 404;
/// The mooring by the middle pier, on the wire.
const Vector3 Mooring(9, -645, 0);
/// A metre above the deck of the middle pier.
const Vector3 OnThePier(0, -630, 2.5f);

TEST(Waterside, ABoatGoesToTheMooringWithinReachElseOutFromTheShoreIntoDeepWater) {
    struct Case {
        const char* Where;
        Vector3 Player;
        Vector3 Boat;
        float Angle;
    };
    // From the west beach the boat goes 28 out from x = -600 to -628. Players already out in deep
    // water get it 4 to their east at height 0: x = 700 gives 704, and (0, 900) gives (4, 900).
    for (const auto& [where, player, boat, angle] : {
             Case{"on the pier", OnThePier, Mooring, 180},
             Case{"on the farthest quay", {290, -610, 3}, Mooring, 180},
             Case{"on the west beach", {-600, 10, 3}, {-628, 10, 0}, 90},
             Case{"swimming off the east shore", {700, 0, -1}, {704, 0, 0}, -90},
             Case{"in the open sea to the north", {0, 900, 0}, {4, 900, 0}, 0},
         }) {
        const auto berth = Waterside::BoatBerth(player);
        ASSERT_TRUE(berth) << where;
        ExpectNear(berth->Position, boat);
        EXPECT_NEAR(berth->Angle, angle, 1e-3f) << where;
    }
}

TEST(Waterside, AtACornerTheBoatIsPushedStraightOutAndFacesOutToSea) {
    constexpr float CornerMiddle = 525, DeepFromCorner = 75 + 28; // the shore's middle, then the deep water
    // The player is 45 from the corner's middle on each axis, about 63.6 away and so inside the
    // shore's radius of 75. The boat is pushed along the same diagonal to 75 + 28 = 103.
    const auto berth = Waterside::BoatBerth({570, 570, 3});
    ASSERT_TRUE(berth);
    const Vector2 fromCorner = Vector2(berth->Position) - Vector2(CornerMiddle);
    EXPECT_NEAR(Math::Length(fromCorner), DeepFromCorner, 1e-2f);
    // Turns the angle into a direction: 0 gives (0, 1), north, and 90 gives (-1, 0), west, as in
    // the west beach case above.
    const Vector2 facing(-std::sin(berth->Angle * Math::Deg2Rad), std::cos(berth->Angle * Math::Deg2Rad));
    // A dot product of 1 means the boat faces straight away from the corner's middle.
    EXPECT_NEAR(Math::Dot(facing, Math::Normalize(fromCorner)), 1, 1e-4f);
}

TEST(Waterside, NoBoatAwayFromTheWater) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    // The point (560, 560) is about 49.5 from the corner's middle and gets nothing, while (570,
    // 570) above gets a boat. Coordinates that are not finite must give no berth either.
    for (const Vector3& player : {Vector3(0, 0, 11), Vector3(-300, 440, 11), Vector3(0, 560, 6), Vector3(560, 560, 6),
                                  Vector3(NaN, -630, 2), Vector3(Math::Infinity, 0, 0)})
        EXPECT_FALSE(Waterside::BoatBerth(player)) << player.x << ' ' << player.y;
}

/// Clients that have spawned and stand on the pier.
class Boats : public BringingVehicles {
protected:
    Boats() : BringingVehicles(OnThePier) {}
};

TEST_F(Boats, CarBringsADinghyToTheMooringAtTheWaterHeightForAllNear) {
    m_Player.Send(Command("/car 404"));
    // Both the client that asked and the one standing near must be told of the same boat.
    for (WireClient* client : {&m_Player, &m_Watcher}) {
        const Added dinghy = ExpectBrought(*client, Dinghy);
        ExpectNear(dinghy.Position, Mooring);
        EXPECT_EQ(dinghy.Angle, 180);
    }
}

TEST_F(Boats, FarFromWaterABoatIsRefusedWithALineWhileACarStillComes) {
    StandAt(m_Player, {0, 0, 11});
    // Clears earlier lines, so that the next one read is the refusal.
    m_Player.Drain(Rpc::ClientMessage);
    const size_t before = VehicleCount();
    m_Player.Send(Command("/car 405"));
    EXPECT_THAT(ExpectLine(m_Player), HasSubstr("Лодки спускают только на воду"));
    EXPECT_EQ(VehicleCount(), before);

    // Without a number /car brings model 400. It comes 4 to the east of the player and 0.7 lower:
    // (0, 0, 11) gives (4, 0, 10.3).
    m_Player.Send(Command("/car"));
    ExpectNear(ExpectBrought(m_Player, Saloon).Position, Vector3(4, 0, 10.3f));
}

TEST_F(Boats, UnknownModelsGetTheUsageLine) {
    m_Player.Drain(Rpc::ClientMessage);
    const size_t before = VehicleCount();
    // 399 and 413 are refused as models, "boat" is no number, and "404 1" has a word too many.
    for (const char* command : {"/car 413", "/car 399", "/car boat", "/car 404 1"}) {
        m_Player.Send(Command(command));
        EXPECT_THAT(ExpectLine(m_Player), testing::StartsWith("/car [МОДЕЛЬ]")) << command;
    }
    EXPECT_EQ(VehicleCount(), before);
}

TEST_F(Boats, ABoatsDriverRecordIsRelayedAndTrackedLikeACars) {
    m_Player.Send(Command("/car 404"));
    // Read from the watcher, which shows that it knows the boat before the driver's record reaches
    // it.
    const VehicleId dinghy = ExpectBrought(m_Watcher, Dinghy).Id;
    const Vector3 under_way(9, -700, 0.2f);
    m_Player.Send(DriverRecord{.VehicleId = dinghy, .Position = under_way}.Sent());
    m_Player.Flush();

    Reader relayed = m_Watcher.Expect(Packet::DriverSync);
    // The relayed record starts with the sender's id, which the client did not have to be asked
    // for, and then the vehicle.
    EXPECT_EQ(relayed.U16(), m_Player.Id());
    EXPECT_EQ(relayed.U16(), dinghy);
    const auto lock = m_Server.Lock();
    ExpectNear(m_Server.Vehicles.at(dinghy).Position, under_way);
}

TEST_F(Boats, ARecordThatIsNotFiniteGoesNoFurtherAndMovesNothing) {
    m_Player.Send(Command("/car 404"));
    const VehicleId dinghy = ExpectBrought(m_Watcher, Dinghy).Id;
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    m_Player.Send(DriverRecord{.VehicleId = dinghy, .Position = {NaN, -700, 0}}.Sent());
    // The position here is valid, so this record can only be refused for its speed.
    m_Player.Send(DriverRecord{.VehicleId = dinghy, .Position = Mooring, .Speed = {0, Math::Infinity, 0}}.Sent());
    m_Player.Send(OnFootRecord{.Position = {0, NaN, 0}}.Sent());
    m_Player.Flush();

    // The flush above comes first, so an empty drain means the records were handled and not passed
    // on.
    EXPECT_THAT(m_Watcher.Drain(Packet::DriverSync), ElementsAre());
    EXPECT_THAT(m_Watcher.Drain(Packet::OnFootSync), ElementsAre());
    const auto lock = m_Server.Lock();
    // Neither the boat nor the player may have moved from where they stood before the records.
    ExpectNear(m_Server.Vehicles.at(dinghy).Position, Mooring);
    ExpectNear(m_Player.OnServer().Position, OnThePier);
}

TEST_F(Boats, ABoatStreamsOutAtTheSameDistanceAsACar) {
    VehicleId car, boat;
    {
        // The lock is held in its own block, so it is released before StandAt needs the server to
        // handle a record.
        const auto lock = m_Server.Lock();
        car = Rules::AddVehicle(m_Server, {Saloon, Mooring});
        // Both stand at the same point, so a difference in what is removed could only come from
        // the model.
        boat = Rules::AddVehicle(m_Server, {Dinghy, Mooring});
    }
    StandAt(m_Watcher, Mooring);
    EXPECT_THAT(Removed(m_Watcher), ElementsAre());

    // 299 and 301 bracket a limit of 300: at the first both vehicles stay, at the second both go.
    StandAt(m_Watcher, Mooring + Vector3(0, -299, 0));
    EXPECT_THAT(Removed(m_Watcher), ElementsAre());
    StandAt(m_Watcher, Mooring + Vector3(0, -301, 0));
    EXPECT_THAT(Removed(m_Watcher), UnorderedElementsAre(car, boat));
}

} // namespace
} // namespace Drovik::Testing
