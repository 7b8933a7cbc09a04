#include "VehicleKindsPlay.h"
#include "game/vehicles/controllers/Bicycle.h"
#include "game/vehicles/controllers/Motorbike.h"
#include "game/vehicles/controllers/Quad.h"
#include "sandbox/content/town/Ground.h"
#include "sandbox/content/vehicles/VehicleIds.h"

namespace Drovik::Players {
namespace {

using namespace Sandbox;
using namespace Vehicles;
using Testing::IsNear;

constexpr std::string_view PassengerKey = "g";
/// On the square, clear of all that stands around it.
const Vector3 OnTheSquare(0, 10, -20), Parking(4, 10.3f, -20);
/// Where the twin rides, far enough aside that the two circles never meet.
const Vector3 TwinShift(-30, 0, 0);
constexpr VehicleId TwinIds = 10;

IEngine* EngineOf(BaseVehicle& vehicle) {
    return dynamic_cast<IEngine*>(&vehicle);
}

/// Bicycles, motorbikes and quads ridden through the client on the square.
class Riding : public Testing::VehicleKindsPlay {
protected:
    Riding() { LaunchAndSpawn(OnTheSquare); }

    /// The unoccupied records that the server has got since the last call, by vehicle.
    std::vector<VehicleId> TakeUnoccupied() {
        Client().CatchUp(Server);
        std::vector<VehicleId> ids;
        while (const auto message = Server.Take(Packet::UnoccupiedSync))
            ids.push_back(Reader(*message).U16());
        return ids;
    }

    /// Into the turn as far as the vehicle leans or steers, once that is far enough; else sitting, and on a bicycle
    /// pedalling as its pedals turn.
    static void ExpectRidersPose(const WheeledVehicle& vehicle, float turnPose) {
        const auto* bike = dynamic_cast<const Bike*>(&vehicle);
        const float turn =
            bike ? bike->LeanAngle() / Bike::MaxLeanAngle : vehicle.SteerAngle() / vehicle.MaxSteerAngle();
        const Engine::AnimationState& pose = *Me().Controller()->MainLayer().CurrentState();
        const bool isTurning = turn > turnPose;
        EXPECT_EQ(pose.Clip(),
                  vehicle.AnimationGroup().GetAnimation(isTurning ? Animation::DriveRight : Animation::SitDriver).get())
            << "at " << turn << " of the turn";
        if (isTurning)
            EXPECT_NEAR(pose.NormalizedTime(), turn, 0.05f);
        else if (const auto* bicycle = dynamic_cast<const Bicycle*>(&vehicle))
            EXPECT_FLOAT_EQ(pose.NormalizedTime(), bicycle->GetPedalsAnimationTime());
    }

    /// Out of it, and on foot on the square again, with the vehicle gone.
    void GetOffAndRemove(VehicleId id) {
        Send(Message(Rpc::RemovePlayerFromVehicle));
        RunUntil([] { return !Me().Controller()->GetAbility<Drive>()->IsActive(); });
        VehiclesPool::Remove(id);
        Await(Me().SetPosition(OnTheSquare, false));
    }
};

/// W and D ride a circle to the right. A two-wheeler leans into it, within what it may lean, and stands up again once
/// the bars are straight. The twin, whom the server moves by our own records, keeps within a metre of us all along.
TEST_F(Riding, EachKindRidesACircleThatASecondClientFollowsWithinAMetre) {
    struct Kind {
        int Model;
        bool Leans;
        float TurnPose; ///< of the lean, or of the lock, beyond which the rider is posed into the turn
    };
    const RemotePlayer& twin = AddOther(OnTheSquare + TwinShift);
    EchoDriving(twin.ID(), TwinIds, TwinShift);
    VehicleId id = 0;
    for (const Kind& kind :
         {Kind{VehicleIds::Bmx, true, 0.5f}, {VehicleIds::Motorbike, true, 0.01f}, {VehicleIds::Quad, false, 0.01f}}) {
        SCOPED_TRACE(kind.Model);
        ++id;
        WheeledVehicle& vehicle = Place<WheeledVehicle>(id, Parking, kind.Model);
        const WheeledVehicle& twins = Place<WheeledVehicle>(id + TwinIds, Parking + TwinShift, kind.Model);
        Sit(id);
        if (IEngine* engine = EngineOf(vehicle))
            engine->SetEngineState(true);
        SetKey("w", true);
        RunFor(3);
        EXPECT_GT(vehicle.Speed(), 2);
        ASSERT_EQ(twins.Driver(), &twin);

        SetKey("d", true);
        float turned = 0, leant = 0, heading = Heading(vehicle), apart = 0;
        const auto* bike = dynamic_cast<const Bike*>(&vehicle);
        for (int frame = 0; frame < 256; ++frame) {
            RunFrame();
            turned += Turned(heading, Heading(vehicle));
            heading = Heading(vehicle);
            if (bike)
                leant = std::max(leant, bike->LeanAngle());
            apart = std::max(apart, Math::Distance(twins.Object().Position(), vehicle.Object().Position() + TwinShift));
        }
        ExpectRidersPose(vehicle, kind.TurnPose);
        SetKey("d", false);
        EXPECT_GT(turned, 180) << "round the circle";
        EXPECT_LT(apart, 1) << "the twin follows";
        EXPECT_EQ(bike != nullptr, kind.Leans);
        if (bike) {
            EXPECT_GT(leant, 3) << "into the turn, to the right";
            EXPECT_NEAR(dynamic_cast<const Bike&>(twins).LeanAngle(), bike->LeanAngle(), 2) << "the twin leans alike";
            EXPECT_LT(leant, Bike::MaxLeanAngle);
            RunFor(3);
            EXPECT_NEAR(bike->LeanAngle(), 0, 2) << "upright again";
        }
        EXPECT_GT(vehicle.Object().Up().y, 0.95f);
        SetKey("w", false);
        GetOffAndRemove(id);
        VehiclesPool::Remove(id + TwinIds);
    }
}

/// Left Ctrl hops the bicycle that the player rides, higher the longer it is held; once he is off it, it does nothing.
TEST_F(Riding, ABicycleHopsWithTheJumpKeyOnlyWhileThePlayerRidesIt) {
    constexpr std::string_view JumpKey = "leftCtrl";
    const Bicycle& bicycle = Place<Bicycle>(1, Parking, VehicleIds::Bmx);
    const auto hop = [&](float held) {
        HoldKey(JumpKey, held);
        float rise = 0;
        for (int frame = 0; frame < 8; ++frame) {
            RunFrame();
            rise = std::max(rise, bicycle.Rigidbody().Velocity().y);
        }
        RunFor(2); // down again, and settled
        return rise;
    };
    Sit(1);
    RunFor(0.5f);
    const float resting = bicycle.Object().Position().y;
    for (const auto& [held, rise] : {std::pair{0.1f, 3.1f}, {1.f, 4}}) {
        EXPECT_NEAR(hop(held), rise, 0.15f) << "in m/s, held " << held << " s";
        EXPECT_NEAR(bicycle.Object().Position().y, resting, 0.05f) << "on its wheels again";
    }
    Send(Message(Rpc::RemovePlayerFromVehicle));
    RunUntil([] { return !Me().Controller()->GetAbility<Drive>()->IsActive(); });
    RunFor(1);
    EXPECT_LT(hop(0.1f), 0.1f);
}

/// From the road south of the square, a quad rides north up the kerb onto it, and is level again on top.
TEST_F(Riding, AQuadClimbsTheKerbOntoTheSquare) {
    const Vector3 onTheRoad(10, Town::RoadHeight + 0.3f, -Town::TileSize / 2 + 2);
    Await(Me().SetPosition(onTheRoad + Vector3(-3, 0, 0), false));
    Quad& quad = Place<Quad>(1, onTheRoad, VehicleIds::Quad);
    const float below = quad.Object().Position().y;
    Sit(1);
    quad.SetEngineState(true);
    SetKey("w", true);
    const float kerb = -Town::TileSize / 2 + Town::KerbOffset;
    for (int step = 0; step < 100 && quad.Object().Position().z < kerb + 6; ++step)
        RunFor(0.1f);
    SetKey("w", false);
    EXPECT_GT(quad.Object().Position().z, kerb + 6) << "over it";
    RunFor(1);
    EXPECT_NEAR(quad.Object().Position().y, below + Town::KerbHeight, 0.03f) << "on the square";
    EXPECT_GT(quad.Object().Up().y, 0.99f);
}

/// The motorbike and the quad have a seat behind the rider's: G walks the player to it and gets him on, and he rides
/// where another player drives. A bicycle has no seat for him.
TEST_F(Riding, APassengerGetsOnBehindAndRidesWithAnotherDriver) {
    struct Kind {
        int Model;
        Vector3 OnTheSeat; ///< the sitter's place on the seat, for the way the kind is ridden
    };
    const RemotePlayer& driver = AddOther(OnTheSquare + Vector3(-6, 0, 0));
    VehicleId id = 0;
    for (const Kind& kind : {Kind{VehicleIds::Motorbike, {0, -0.95f, -0.1f}}, {VehicleIds::Quad, {0, -0.85f, -0.1f}}}) {
        SCOPED_TRACE(kind.Model);
        ++id;
        BaseVehicle& vehicle = Place<BaseVehicle>(id, Parking, kind.Model);
        ASSERT_EQ(vehicle.Seats.size(), 2u);
        DriverRecord record{.VehicleId = id, .Position = Swapped(vehicle.Object().Position())};
        Send(record.Relayed(driver.ID()));
        RunUntil([&] { return vehicle.Driver() == &driver; });
        HoldKey(PassengerKey);
        RunUntil([&] {
            const Drive& drive = *Me().Controller()->GetAbility<Drive>();
            return drive.IsActive() && drive.DriveState() == DriveState::SitPassenger;
        });
        EXPECT_EQ(Receive(Rpc::EnterVehicle).U16(), id);
        EXPECT_EQ(vehicle.GetPlayerOnSeat(*vehicle.Seats.at(1)), &Me());
        EXPECT_EQ(Me().Object().Parent(), &vehicle.Seats.at(1)->Object());
        EXPECT_THAT(Me().Object().LocalPosition(), IsNear(kind.OnTheSeat, 0.01f));

        const Vector3 start = vehicle.Object().Position();
        record.Speed.y = 3.f / 51; // north
        for (int frame = 0; frame < 60; ++frame) {
            record.Position.y += 0.1f;
            Send(record.Relayed(driver.ID()));
            RunFor(0.033f);
        }
        EXPECT_NEAR(vehicle.Object().Position().z, start.z + 6, 1);
        EXPECT_THAT(MyPosition(), IsNear(vehicle.Seats.at(1)->Object().TransformPoint(kind.OnTheSeat), 0.05f));
        while (Server.Take(Packet::PassengerSync)) // of the ride before
            ;
        Reader passenger = Receive(Packet::PassengerSync);
        EXPECT_EQ(passenger.U16(), id);
        EXPECT_EQ(passenger.U8(), 1);

        GetOffAndRemove(id);
    }

    const BaseVehicle& bicycle = Place<BaseVehicle>(9, Parking, VehicleIds::Bmx);
    EXPECT_EQ(bicycle.Seats.size(), 1u);
    HoldKey(PassengerKey);
    RunFor(0.5f);
    EXPECT_FALSE(Me().Controller()->GetAbility<Drive>()->IsActive());
    EXPECT_FALSE(Server.Take(Rpc::EnterVehicle));
}

/// The nearest player's client reports where a vehicle that nobody drives has gone; another nearer leaves it to his.
TEST_F(Riding, TheNearestPlayerSendsTheRecordOfAParkedBikeAndOfAParkedBoat) {
    struct Parked {
        int Model;
        Vector3 Position, Standing;
        std::string_view Problem; ///< that its placing logs
    };
    const Vector3 onThePier = Town::BoatMooring + Vector3(-7, 1.6f, 0);
    const Parked parked[] = {
        {VehicleIds::Motorbike, Parking, OnTheSquare, {}},
        {VehicleIds::Dinghy, Town::BoatMooring, onThePier, "missing 'Anchor'"}, // the model has none
    };
    VehicleId id = 0;
    for (const Parked& vehicle : parked) {
        SCOPED_TRACE(vehicle.Model);
        ++id;
        Await(Me().SetPosition(vehicle.Standing, false));
        BaseVehicle& placed = Place<BaseVehicle>(id, vehicle.Position, vehicle.Model);
        if (!vehicle.Problem.empty())
            EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr(vehicle.Problem)));
        TakeUnoccupied();
        placed.Rigidbody().SetVelocity({2, 0, 0});
        RunFor(0.5f);
        EXPECT_THAT(TakeUnoccupied(), testing::Contains(id));

        const Vector3 halfway = (vehicle.Standing + vehicle.Position) / 2.f;
        AddOther({halfway.x, vehicle.Standing.y, halfway.z});
        TakeUnoccupied();
        placed.Rigidbody().SetVelocity({-2, 0, 0});
        RunFor(0.5f);
        EXPECT_THAT(TakeUnoccupied(), testing::Not(testing::Contains(id)));
    }
}

} // namespace
} // namespace Drovik::Players
