/*
 * Checks where /car puts each kind of vehicle, and when it refuses. The first two tests call the
 * Airstrip placement functions directly with positions, without a server. The others type commands
 * through a wire client that stands on the square or by the runway, then compare the vehicles
 * shown to the clients, or the chat line that explains a refusal.
 */
#include "BringingVehicles.h"
#include "sandbox/server/rules/Airstrip.h"

namespace Drovik::Testing {
namespace {

using namespace Sandbox;
using testing::HasSubstr;

constexpr int32_t Helicopter = 410, Aeroplane = 411;
/// On the wire: a metre above the middle of the square, and a client's place for a vehicle put beside it.
const Vector3 OnTheSquare(0, 0, 11), BesideOnTheSquare(4, 0, 10.3f);
/// By the airfield's west wall, level with the helipad; and on its grass by the runway's south end.
const Vector3 ByTheHelipad(790, 60, 11), ByTheRunway(840, -300, 11);
const Vector3 Helipad(822, 60, 10.45f), RunwayStart(860, -330, 10.3f);

TEST(Airstrip, AHelicopterGoesToTheHelipadNearTheAirfieldElseBesideThePlayerOnOpenGround) {
    struct Case {
        const char* Where;
        Vector3 Player;
        std::optional<Vector3> Helicopter;
    };
    // A NaN position must give no stand, as every comparison of its distance or bounds would be
    // false.
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    for (const auto& [where, player, helicopter] : {
             // Near the helipad the answer is the pad itself. Elsewhere it is 9 along x from the
             // player at height 10.3, so x = 840 gives 849 and x = -50 gives -41.
             Case{"by the helipad", ByTheHelipad, Helipad},
             Case{"on the airfield's grass", ByTheRunway, Vector3(849, -300, 10.3f)},
             Case{"too near the airfield's edge for the rotor", {910, -300, 11}, std::nullopt},
             Case{"in the middle of the square", OnTheSquare, Vector3(9, 0, 10.3f)},
             Case{"at the square's west side", {-50, 20, 11}, Vector3(-41, 20, 10.3f)},
             Case{"too near the square's east side for the rotor", {45, 0, 11}, std::nullopt},
             Case{"on a roof over the square", {0, 0, 16}, std::nullopt},
             Case{"in a street", {0, 150, 11}, std::nullopt},
             Case{"far out at sea from the airfield", {860, 700, 0}, std::nullopt},
             Case{"nowhere", {NaN, 0, 11}, std::nullopt},
         }) {
        const auto stand = Airstrip::HelicopterStand(player);
        // Stops the test on a mismatch, so the expected position is read below only when there is
        // one.
        ASSERT_EQ(stand.has_value(), helicopter.has_value()) << where;
        if (stand)
            ExpectNear(stand->Position, *helicopter);
    }
}

TEST(Airstrip, AnAeroplaneStartsOnlyOnTheRunwayFacingAlongIt) {
    // Three different places near the airfield all lead to the same start, since the stand depends
    // on the runway and not on where the player is.
    for (const Vector3& player : {ByTheRunway, Vector3(940, -400, 0), Vector3(860, -190, 11)}) {
        const auto stand = Airstrip::AeroplaneStand(player);
        ASSERT_TRUE(stand) << player.x << ' ' << player.y;
        ExpectNear(stand->Position, RunwayStart);
        EXPECT_EQ(stand->Angle, 0);
    }
    for (const Vector3& player : {OnTheSquare, ByTheHelipad, Vector3(Math::Infinity, 0, 0)})
        EXPECT_FALSE(Airstrip::AeroplaneStand(player)) << player.x << ' ' << player.y;
}

class KindsOnTheSquare : public BringingVehicles {
protected:
    KindsOnTheSquare() : BringingVehicles(OnTheSquare) {}
};

TEST_F(KindsOnTheSquare, BikesTheQuadAndTheTramComeWhereACarWouldAndTheHelicopterClearOfThePlayer) {
    m_Player.Send(Command("/car 410"));
    // Both clients must be shown the vehicle, the one who asked for it as well as the watcher.
    for (WireClient* client : {&m_Player, &m_Watcher})
        ExpectNear(ExpectBrought(*client, Helicopter).Position, {9, 0, 10.3f});
    // These models come 4 along x from the player, whereas the helicopter came at 9.
    for (const int32_t model : {407, 408, 409, 412}) {
        m_Player.Send(Command(fmt::format("/car {}", model)));

        for (WireClient* client : {&m_Player, &m_Watcher})
            ExpectNear(ExpectBrought(*client, model).Position, BesideOnTheSquare);
    }
}

TEST_F(KindsOnTheSquare, AnAeroplaneAndAHelicopterOffOpenGroundAreRefusedWithALineSayingWhereToGo) {
    // Takes the chat lines received so far, so that the next one read is the answer to the
    // command.
    m_Player.Drain(Rpc::ClientMessage);
    const size_t before = VehicleCount();
    m_Player.Send(Command("/car 411"));
    EXPECT_THAT(ExpectLine(m_Player), HasSubstr("с аэродрома"));

    // Moves the player from the square to the street, where the placement test above also finds no
    // stand for a helicopter.
    StandAt(m_Player, {0, 150, 11});
    m_Player.Send(Command("/car 410"));
    EXPECT_THAT(ExpectLine(m_Player), HasSubstr("ровное открытое место"));
    EXPECT_EQ(VehicleCount(), before);
}

TEST_F(KindsOnTheSquare, TheUsageLineListsEveryModelOnce) {
    m_Player.Drain(Rpc::ClientMessage);
    m_Player.Send(Command("/car 0"));
    const std::string line = ExpectLine(m_Player);
    for (int32_t model = 400; model <= 412; ++model) {
        const std::string id = fmt::format(" {}", model);
        // Equal first and last finds mean a single occurrence, but they are also equal when the
        // number is absent, which the next check rules out. The leading space keeps the digits
        // from matching inside a longer number.
        EXPECT_EQ(line.find(id), line.rfind(id)) << line;
        EXPECT_NE(line.find(id), std::string::npos) << line;
    }
}

class KindsByTheRunway : public BringingVehicles {
protected:
    KindsByTheRunway() : BringingVehicles(ByTheRunway) {}
};

TEST_F(KindsByTheRunway, AircraftGoToTheirStartsAndASecondFindsItTaken) {
    const Vector3 besideOnTheGrass(849, -300, 10.3f);
    for (const auto& [model, start] : {std::pair(Helicopter, besideOnTheGrass), std::pair(Aeroplane, RunwayStart)}) {
        m_Player.Send(Command(fmt::format("/car {}", model)));

        const Added aircraft = ExpectBrought(m_Watcher, model);
        ExpectNear(aircraft.Position, start);
        EXPECT_EQ(aircraft.Angle, 0);
    }
    m_Player.Drain(Rpc::ClientMessage);
    // Counted after both aircraft have arrived, so the refused commands must add nothing to them.
    const size_t before = VehicleCount();
    // The player has not moved, so each command leads to the same stand as before, where the first
    // aircraft still is.
    for (const char* command : {"/car 410", "/car 411"}) {
        m_Player.Send(Command(command));
        EXPECT_THAT(ExpectLine(m_Player), HasSubstr("занято")) << command;
    }
    EXPECT_EQ(VehicleCount(), before);
}

} // namespace
} // namespace Drovik::Testing
