#include "VehicleKindsPlay.h"
#include "game/physics/AirplaneFuelTank.h"
#include "game/physics/AirplaneInformation.h"
#include "game/physics/AirplaneLights.h"
#include "game/vehicles/controllers/Airplane.h"
#include "game/vehicles/controllers/Helicopter.h"
#include "sandbox/content/town/Layout.h"

namespace Drovik::Players {
namespace {

using namespace Sandbox;
using namespace Vehicles;
using Testing::IsNear;
using Town::Airfield;

constexpr int HelicopterModel = 410, AeroplaneModel = 411;
/// Where the runway begins, facing north along it.
const Vector3 RunwayStart(Airfield::MiddleX, Town::GroundHeight + 1.5f, -Airfield::RunwayEnd + 25);
/// On the helipad, and beside it on the airfield's grass.
const Vector3 Helipad(Airfield::HelipadX, Town::GroundHeight + Airfield::HelipadHeight + 0.3f, Airfield::HelipadZ);
const Vector3 BesideThePad = Helipad + Vector3(-14, -0.45f, 0);
/// Where a twin flies, east of the aircraft: on the runway beside the helipad, on the grass beside the runway.
const Vector3 TwinShift(40, 0, 0);
constexpr VehicleId TwinIds = 10;

/// Aircraft flown through the client, from the airfield east of the town.
class Flying : public Testing::VehicleKindsPlay {
protected:
    Flying() { LaunchAndSpawn(BesideThePad); }

    void RideAlong(BaseVehicle& aircraft, uint8_t seat, const Vector3& pilotAt);
    /// Asserts in each frame for `seconds` that the twin, `TwinShift` away, is within a metre of where the aircraft is
    /// or lately was. `fly` flies it in each frame.
    void FollowTheTwin(BaseVehicle& aircraft, BaseVehicle& twin, float seconds, const std::function<void()>& fly = {});
};

/// Flies an aeroplane by its keys as a pilot does, a frame at a time: the stick is pushed while the nose or the bank is
/// more than a few degrees from where it should be.
class KeyPilot {
public:
    explicit KeyPilot(const Airplane& airplane) : m_Airplane(airplane) {}

    void Hold(float noseUp, float bank) const {
        constexpr float Slack = 3; ///< degrees
        const float pitch = Math::Rad2Deg * std::asin(Math::Clamp(m_Airplane.Object().Forward().y, -1, 1));
        const float roll = m_Airplane.Aero()->RollAngle();
        Press("s", pitch < noseUp - Slack);
        Press("w", pitch > noseUp + Slack);
        Press("d", roll < bank - Slack);
        Press("a", roll > bank + Slack);
    }

    /// The bank that turns it towards a heading, in degrees clockwise from north.
    float BankTowards(float heading) const {
        constexpr float MostBank = 20, BankPerDegree = 0.5f;
        const float turn = std::fmod(heading - Heading() + 540, 360.f) - 180;
        return Math::Clamp(turn * BankPerDegree, -MostBank, MostBank);
    }

    /// The heading that brings it onto the runway's middle line, `ahead` metres on.
    float HeadingOntoTheRunway(float ahead) const {
        return Math::Rad2Deg * std::atan2(Airfield::MiddleX - m_Airplane.Object().Position().x, ahead);
    }

    float Heading() const {
        const Vector3 forward = m_Airplane.Object().Forward();
        return Math::Rad2Deg * std::atan2(forward.x, forward.z);
    }

    bool OnItsWheels() const {
        return std::ranges::any_of(m_Airplane.wheels,
                                   [](const auto& wheel) { return wheel->Collider()->IsGrounded(); });
    }

private:
    static void Press(std::string_view key, bool pressed) {
        Engine::Input::Write(fmt::format("<Keyboard>/{}", key), pressed ? 1.f : 0.f);
    }

    const Airplane& m_Airplane;
};

/// W lifts it off, and let go of it finds the lift that holds it; D turns it, S brings it down.
TEST_F(Flying, AHelicopterTakesOffFromThePadHoversTurnsAndLandsAgain) {
    Helicopter& helicopter = Place<Helicopter>(1, Helipad, HelicopterModel);
    const float onThePad = helicopter.Object().Position().y;
    EXPECT_NEAR(onThePad, Town::GroundHeight + Airfield::HelipadHeight + 1.5f, 0.2f) << "its origin, on its skids";
    Sit(1);
    helicopter.SetEngineState(true);
    RunFor(10);
    EXPECT_TRUE(helicopter.OnSurface());
    EXPECT_NEAR(helicopter.RotorSpeed(), 0.6f, 0.1f) << "idling";

    SetKey("w", true);
    RunUntil([&] { return helicopter.Object().Position().y > onThePad + 10; });
    SetKey("w", false);
    EXPECT_FALSE(helicopter.OnSurface());
    EXPECT_EQ(helicopter.RotorSpeed(), 1);

    // It sinks a little until its lift holds its weight, and then stays.
    RunFor(40);
    float lowest = helicopter.Object().Position().y, highest = lowest;
    const Vector2 over(helicopter.Object().Position().x, helicopter.Object().Position().z);
    for (int second = 0; second < 10; ++second) {
        RunFor(1);
        lowest = std::min(lowest, helicopter.Object().Position().y);
        highest = std::max(highest, helicopter.Object().Position().y);
    }
    EXPECT_LT(highest - lowest, 1) << "it hovers";
    EXPECT_GT(lowest, onThePad + 3);
    EXPECT_LT(Math::Distance(over, Vector2(helicopter.Object().Position().x, helicopter.Object().Position().z)), 3);

    const float heading = Heading(helicopter);
    SetKey("d", true);
    RunFor(2);
    SetKey("d", false);
    EXPECT_GT(Turned(heading, Heading(helicopter)), 20) << "to the right";

    SetKey("s", true);
    RunUntil([&] { return helicopter.OnSurface(); });
    SetKey("s", false);
    RunFor(3);
    EXPECT_LT(Math::Length(helicopter.Rigidbody().Velocity()), 0.5f) << "it has landed";
    EXPECT_GT(helicopter.Object().Up().y, 0.98f) << "on its skids";
    EXPECT_GT(helicopter.Object().Position().y, Town::GroundHeight - 0.5f);
}

/// Another client's pilot flies it ahead and up by his records, and the player on a passenger's seat rides along.
void Flying::RideAlong(BaseVehicle& aircraft, uint8_t seat, const Vector3& pilotAt) {
    const RemotePlayer& pilot = AddOther(pilotAt);
    DriverRecord record{.VehicleId = aircraft.ID, .Position = Swapped(aircraft.Object().Position())};
    Send(record.Relayed(pilot.ID()));
    RunUntil([&] { return aircraft.Driver() == &pilot; });
    Sit(aircraft.ID, seat);
    EXPECT_EQ(aircraft.GetPlayerOnSeat(*aircraft.Seats.at(seat)), &Me());
    EXPECT_EQ(Me().Object().Parent(), &aircraft.Seats.at(seat)->Object());
    const Vector3 aboard = MyPosition() - aircraft.Object().Position();

    constexpr float Climb = 3, Ahead = 6; ///< m/s
    record.Speed = Swapped(Vector3(0, Climb, Ahead)) / 51.f;
    const Vector3 start = Swapped(record.Position);
    for (int frame = 0; frame < 100; ++frame) {
        record.Position += record.Speed * 51.f * 0.033f;
        Send(record.Relayed(pilot.ID()));
        RunFor(0.033f);
    }
    EXPECT_THAT(aircraft.Object().Position(), IsNear(Swapped(record.Position), 1.f));
    EXPECT_THAT(MyPosition(), IsNear(aircraft.Object().Position() + aboard, 0.1f)) << "in its seat";
    EXPECT_GT(MyPosition().y, start.y + 8) << "up with it";
}

TEST_F(Flying, APassengerRidesTheHelicopterThatAnotherPlayerFlies) {
    RideAlong(Place<Helicopter>(1, Helipad, HelicopterModel), 3, BesideThePad + Vector3(0, 0, 4));
}

TEST_F(Flying, APassengerRidesTheAeroplaneThatAnotherPlayerFlies) {
    Await(Me().SetPosition(RunwayStart + Vector3(-8, -1, 0), false));
    Airplane& airplane = Place<Airplane>(2, RunwayStart, AeroplaneModel);
    ASSERT_EQ(airplane.Seats.size(), 2u) << "the pilot's and one beside him";
    RideAlong(airplane, 1, RunwayStart + Vector3(-8, -1, 0));
}

/// While a player flies, a second client sees his aircraft where it is: here our own records, handed back to us as
/// another player's flying a twin beside it.
void Flying::FollowTheTwin(BaseVehicle& aircraft, BaseVehicle& twin, float seconds, const std::function<void()>& fly) {
    const auto offPath = [](const Vector3& point, const Vector3& from, const Vector3& to) {
        const float along =
            Math::Clamp01(Math::Dot(point - from, to - from) / std::max(Math::Dot(to - from, to - from), 1e-6f));
        return Math::Distance(point, from + (to - from) * along);
    };
    // Our record goes to the server in one frame and comes back as the twin's in the next: the twin may be as far
    // back along our path as two frames ago.
    std::array<Vector3, 3> path;
    path.fill(aircraft.Rigidbody().Position());
    for (int frame = 0; frame < static_cast<int>(seconds / 0.03f); ++frame) {
        if (fly)
            fly();
        RunFor(0.03f);
        Client().CatchUp(Server);
        path = {aircraft.Rigidbody().Position(), path[0], path[1]};
        const Vector3 seen = twin.Rigidbody().Position() - TwinShift;
        ASSERT_LT(std::min(offPath(seen, path[1], path[0]), offPath(seen, path[2], path[1])), 1)
            << "at frame " << frame;
    }
}

TEST_F(Flying, ASecondClientFollowsTheHelicopterWithinAMetre) {
    const RemotePlayer& twin = AddOther(BesideThePad + TwinShift);
    Helicopter& helicopter = Place<Helicopter>(1, Helipad, HelicopterModel);
    Helicopter& twinHelicopter = Place<Helicopter>(1 + TwinIds, Helipad + TwinShift, HelicopterModel);
    EchoDriving(twin.ID(), TwinIds, TwinShift);
    Sit(1);
    RunUntil([&] { return twinHelicopter.Driver() == &twin; });
    helicopter.SetEngineState(true);
    FollowTheTwin(helicopter, twinHelicopter, 5); // idling on the pad
    SetKey("w", true);
    FollowTheTwin(helicopter, twinHelicopter, 10);
    SetKey("upArrow", true); // and on, nose down
    FollowTheTwin(helicopter, twinHelicopter, 4);
    SetKey("w", false);
    SetKey("upArrow", false);
    EXPECT_GT(helicopter.Object().Position().y, Helipad.y + 5) << "it flew";
    EXPECT_GT(Math::Length(helicopter.Rigidbody().Velocity()), 3);
}

TEST_F(Flying, ASecondClientFollowsTheAeroplaneWithinAMetre) {
    Await(Me().SetPosition(RunwayStart + Vector3(-8, -1, 0), false));
    const RemotePlayer& twin = AddOther(RunwayStart + Vector3(-8, -1, 0) + TwinShift);
    Airplane& airplane = Place<Airplane>(2, RunwayStart, AeroplaneModel);
    Airplane& twinAirplane = Place<Airplane>(2 + TwinIds, RunwayStart + TwinShift, AeroplaneModel);
    RunUntil([&] { return airplane.IsFlying() && twinAirplane.IsFlying(); });
    EchoDriving(twin.ID(), TwinIds, TwinShift);
    Sit(2);
    RunUntil([&] { return twinAirplane.Driver() == &twin; });
    airplane.SetEngineState(true);
    // It lifts off by itself at this throttle, and climbs gently. Not for long: the server, which doesn't know that the
    // twin flies, would soon find him too far from us and take him out of our stream.
    constexpr float TakeOffThrottle = 0.32f;
    FollowTheTwin(airplane, twinAirplane, 7.5f,
                  [&] { SetKey("leftShift", airplane.input.stickyThrottle < TakeOffThrottle); });
    EXPECT_GT(airplane.Aero()->MPH(), 50) << "it ran up the runway";
    EXPECT_FALSE(KeyPilot(airplane).OnItsWheels()) << "and took off";
    EXPECT_GT(airplane.Object().Position().y, Town::GroundHeight + 2);
}

/// A parked aircraft is kept in step by whoever is nearest: not us while another player stands closer.
TEST_F(Flying, TheUnoccupiedRecordOfAParkedHelicopterIsSentByTheNearestPlayer) {
    const RemotePlayer& nearer = AddOther(Helipad + Vector3(6, -1, 0));
    Helicopter& helicopter = Place<Helicopter>(1, Helipad, HelicopterModel);
    helicopter.Rigidbody().SetVelocity(Math::Up * 0.5f); // so that it has news
    RunFor(1);
    EXPECT_THAT(TakeUnoccupied(), testing::IsEmpty()) << "the other player is nearer";

    Send(Message(Rpc::WorldPlayerRemove).U16(nearer.ID()));
    helicopter.Rigidbody().SetVelocity(Math::Up * 0.5f);
    RunFor(1);
    const auto records = TakeUnoccupied();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().first, 1);
    EXPECT_THAT(records.back().second, IsNear(helicopter.Object().Position(), 0.5f));
}

/// Shift opens the throttle, and the aeroplane leaves the runway long before its end. S lifts the nose to climb, A and
/// D bank it into a turn and back, Ctrl closes the throttle to come down towards the runway, and it lands on the
/// airfield (on the runway or the grass beside it) and stops before the runway's end.
TEST_F(Flying, AnAeroplaneTakesOffWithinTheRunwayClimbsTurnsAndLandsOnTheAirfield) {
    Await(Me().SetPosition(RunwayStart + Vector3(-20, 0, 0), false));
    Airplane& airplane = Place<Airplane>(2, RunwayStart, AeroplaneModel);
    RunUntil([&] { return airplane.IsFlying(); });
    Sit(2);
    airplane.SetEngineState(true);
    const KeyPilot pilot(airplane);
    const auto* tank = airplane.Object().Get<Kestova::AirplaneFuelTank>();
    const auto* instruments = airplane.Object().Get<Kestova::AirplaneInformation>();
    const auto* lights = airplane.Object().Get<Kestova::AirplaneLightManager>();
    ASSERT_TRUE(tank && instruments && lights) << "its model carries them";
    EXPECT_EQ(tank->CurrentFuel(), tank->fuelCapacity);
    HoldKey("l");
    EXPECT_EQ(lights->State(), Kestova::AirplaneLightManager::LightState::ON);
    EXPECT_EQ(std::ranges::count_if(lights->lights, [](const auto& light) { return light->IsEnabled(); }), 3);
    const float ground = Town::GroundHeight;
    const auto height = [&] { return airplane.Object().Position().y - ground; };
    /// Runs frames, in each first doing `fly`, until `done`; false if that takes more than `seconds`.
    const auto flyUntil = [&](float seconds, const std::function<void()>& fly, const std::function<bool()>& done) {
        for (int frame = 0; frame < static_cast<int>(seconds * 64); ++frame) {
            if (done())
                return true;
            fly();
            RunFrame();
        }
        return done();
    };
    const auto nothing = [] {};

    constexpr float TakeOffThrottle = 0.32f;
    SetKey("leftShift", true);
    ASSERT_TRUE(flyUntil(10, nothing, [&] { return airplane.input.stickyThrottle > TakeOffThrottle; }));
    SetKey("leftShift", false);
    ASSERT_TRUE(flyUntil(20, nothing, [&] { return !pilot.OnItsWheels(); }));
    const float liftOff = airplane.Object().Position().z;
    EXPECT_LT(liftOff, -Airfield::RunwayEnd + 200) << "well within the runway";
    EXPECT_GT(airplane.Aero()->MPH(), 50);

    constexpr float ClimbAngle = 10, CruiseHeight = 15, TurnTo = 20;
    ASSERT_TRUE(flyUntil(20, [&] { pilot.Hold(ClimbAngle, 0); }, [&] { return height() > CruiseHeight; }));
    ASSERT_TRUE(flyUntil(
        20, [&] { pilot.Hold(0, pilot.BankTowards(TurnTo + 5)); }, [&] { return pilot.Heading() > TurnTo; }))
        << "to the right";
    EXPECT_GT(height(), CruiseHeight - 3) << "level through the turn";
    EXPECT_NEAR(instruments->AGL(), height() * Kestova::AirplaneInformation::metersToFeet, 2) << "in feet";
    EXPECT_NEAR(instruments->MPH(), airplane.Aero()->MPH(), 1);
    constexpr float BackTowards = -30, NearTheLine = 20;
    ASSERT_TRUE(flyUntil(
        20, [&] { pilot.Hold(0, pilot.BankTowards(BackTowards)); },
        [&] { return airplane.Object().Position().x < Airfield::MiddleX + NearTheLine; }))
        << "and back to the left, towards the runway";

    // Down towards the runway's middle line, turning back onto it on the way.
    constexpr float IdleThrottle = 0.1f, DescentAngle = -8, FlareHeight = 3, Approach = 100;
    SetKey("leftCtrl", true);
    ASSERT_TRUE(flyUntil(
        30,
        [&] {
            SetKey("leftCtrl", airplane.input.stickyThrottle > IdleThrottle);
            pilot.Hold(DescentAngle, pilot.BankTowards(pilot.HeadingOntoTheRunway(Approach)));
        },
        [&] { return height() < FlareHeight; }));
    ASSERT_TRUE(flyUntil(10, [&] { pilot.Hold(0, 0); }, [&] { return pilot.OnItsWheels(); }));
    const Vector3 touchdown = airplane.Object().Position();
    EXPECT_LT(std::abs(touchdown.x - Airfield::MiddleX), Airfield::TileHalfWidth) << "on the airfield";
    EXPECT_LT(touchdown.z, Airfield::RunwayEnd - 150);
    SetKey("leftCtrl", true);
    SetKey("space", true);
    ASSERT_TRUE(
        flyUntil(30, [&] { pilot.Hold(0, 0); }, [&] { return Math::Length(airplane.Rigidbody().Velocity()) < 0.3f; }));
    RunFor(1);
    const Vector3 stop = airplane.Object().Position();
    EXPECT_LT(stop.z, Airfield::RunwayEnd) << "before the runway's end";
    EXPECT_LT(std::abs(stop.x - Airfield::MiddleX), Airfield::TileHalfWidth);
    EXPECT_NEAR(stop.y, ground + 1.3f, 0.3f) << "on its wheels";
    EXPECT_GT(airplane.Object().Up().y, 0.98f);
    EXPECT_EQ(airplane.input.stickyThrottle, 0);
    EXPECT_LT(tank->CurrentFuel(), tank->fuelCapacity) << "it burnt some";
    EXPECT_GT(tank->NormalizedFuel(), 0.99f) << "but hardly any in a minute";
}

} // namespace
} // namespace Drovik::Players
