#include "KeptPicture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/players/abilities/Drive.h"
#include "game/players/characters/Character.h"
#include "game/services/Utils.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/vehicles/controllers/Airplane.h"
#include "game/vehicles/controllers/Helicopter.h"
#include "sandbox/content/town/Layout.h"
#include "tests/harness/PlayTest.h"
#include "tests/harness/StreamedWorld.h"

namespace Drovik::Sandbox {
namespace {

using namespace Vehicles;
using Testing::Picture;
using Testing::ScreenBox;
using Town::Airfield;

constexpr int HelicopterModel = 410, AeroplaneModel = 411;
constexpr uint8_t Pink = 126; ///< of the vehicle colours: nothing else on the airfield is of it

const Vector3 Helipad(Airfield::HelipadX, Town::GroundHeight + Airfield::HelipadHeight + 0.3f, Airfield::HelipadZ);
const Vector3 RunwayStart(Airfield::MiddleX, Town::GroundHeight + 1.5f, -Airfield::RunwayEnd + 25);

bool IsPink(const Color& c) {
    return c.r > 0.5f && c.r - c.g > 0.25f && c.b - c.g > 0.1f;
}

/// Light blue: not the sea, which is darker.
bool IsSky(const Color& c) {
    return c.b > 0.75f && c.g > 0.55f && c.b > c.r + 0.05f;
}

/// Aircraft in the air over the airfield, by day.
class FlyingPictures : public Testing::DrawnPlayTest {
protected:
    FlyingPictures() : Testing::DrawnPlayTest({480, 270}) {}

    void Start(const Vector3& feet) {
        LaunchAndSpawn(feet);
        Testing::SettleStream(*this);
        Server.Receive(*Server.Find(Me().ID()), Message(Rpc::ServerCommand).Str32("/time 12")); // midday
        Client().CatchUp(Server);
    }

    static Vector3 OnScreen(const Vector3& world) { return Engine::Camera::Main()->WorldToScreenPoint(world); }

    Picture Look(std::string_view name) { return Testing::KeptPicture(Capture(), name); }

    /// Pink all over, with the player in the pilot's seat.
    template <class Kind>
    Kind& Board(VehicleId id, const Vector3& position, int model) {
        Send(Rules::VehicleAdd(id, {model, Swapped(position), 0, Pink, Pink}));
        RunUntil([id] { return VehiclesPool::Get(id) && !VehiclesPool::Get(id)->IsFreezed(); });
        RunFor(1);
        Send(Message(Rpc::PutPlayerInVehicle).U16(id).U8(0));
        RunUntil([] {
            const auto& drive = *Me().Controller()->GetAbility<Players::Drive>();
            return drive.IsActive() && drive.DriveState() == Players::DriveState::SitDriver;
        });
        return *VehiclesPool::Get<Kind>(id);
    }

    /// Where a box in an object's own space is drawn, with a pixel to spare.
    static ScreenBox BoxOf(const Engine::SceneObject& object, const Vector3& from, const Vector3& to) {
        ScreenBox box{glm::ivec2(std::numeric_limits<int>::max()), glm::ivec2(std::numeric_limits<int>::min())};
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local(corner & 1 ? to.x : from.x, corner & 2 ? to.y : from.y, corner & 4 ? to.z : from.z);
            const glm::ivec2 pixel(OnScreen(object.TransformPoint(local)));
            box = {glm::min(box.Min, pixel - 1), glm::max(box.Max, pixel + 1)};
        }
        return box;
    }

    /// Of a box of `reach` pixels about a point.
    static ScreenBox Around(const Vector3& point, int reach) {
        return {glm::ivec2(point) - reach, glm::ivec2(point) + reach};
    }
};

/// Seen from a little below, against the sky: the blades turn a frame's worth of their 1000 degrees a second, and are
/// drawn where they have turned to; the cabin's and the tail's pixels are no others than they were.
TEST_F(FlyingPictures, AHelicopterInTheAirWithItsRotorTurning) {
    Start(Helipad + Vector3(-14, -0.45f, 0));
    Helicopter& helicopter = Board<Helicopter>(1, Helipad, HelicopterModel);
    helicopter.SetEngineState(true);
    RunFor(8);
    SetKey("w", true);
    RunUntil([&] { return helicopter.Object().Position().y > Helipad.y + 12; });
    SetKey("w", false);
    RunFor(1);
    ASSERT_EQ(helicopter.RotorSpeed(), 1);

    const Vector3 middle = helicopter.Object().Position();
    Send(Message(Rpc::SetCameraPos).Vec(Swapped(middle + Vector3(14, -5, -6))));
    Send(Message(Rpc::SetCameraLookAt).Vec(Swapped(middle)));
    RunFor(0.5f);
    Engine::SceneObject& rotor = *Utils::FindRecursive(helicopter.Object(), "static_rotor");
    const Quaternion before = rotor.LocalRotation();
    RunFor(0.1f);
    const Quaternion turned = rotor.LocalRotation();
    EXPECT_NEAR(Math::Angle(before, turned), 100, 21) << "degrees in a tenth of a second, give or take a step";

    const Picture picture = Look("a helicopter in the air");
    rotor.SetLocalRotation(turned * Math::AngleAxis(45, Math::Up));
    const Picture later = Look("a helicopter in the air, its rotor turned on");
    rotor.SetLocalRotation(turned);

    const Vector3 cabin = OnScreen(helicopter.Object().TransformPoint({0, 1.4f, 0.5f}));
    EXPECT_GT(picture.Count(Around(cabin, 40), IsPink), 300) << "the cabin";
    constexpr float Reach = 4.5f; ///< m, a little beyond the blades' tips
    const ScreenBox disc = BoxOf(rotor, {-Reach, -0.2f, -Reach}, {Reach, 0.2f, Reach});
    const int blades = later.Changed(picture, disc);
    EXPECT_GT(blades, 40) << "the blades are drawn where they turn to";
    EXPECT_LT(later.Changed(picture, picture.Whole()) - blades, blades / 50) << "and nothing else moved, but a shadow";
    const ScreenBox below{glm::ivec2(cabin) + glm::ivec2(-20, -70), glm::ivec2(cabin) + glm::ivec2(20, -50)};
    EXPECT_GT(picture.Count(below, IsSky), below.Area() / 2) << "nothing under it but the sky";
}

/// Seen from beside its tail, over the airfield: the elevator, raised by the stick, is drawn raised; put back level,
/// only the pixels about it change.
TEST_F(FlyingPictures, AnAeroplaneInTheAirWithItsElevatorRaised) {
    Start(RunwayStart + Vector3(-8, -1, 0));
    Airplane& airplane = Board<Airplane>(2, RunwayStart, AeroplaneModel);
    RunUntil([&] { return airplane.IsFlying(); });
    airplane.SetEngineState(true);
    SetKey("leftShift", true);
    RunUntil([&] { return airplane.input.stickyThrottle > 0.32f; });
    SetKey("leftShift", false);
    const auto noseUp = [&] { return Math::Rad2Deg * std::asin(airplane.Object().Forward().y); };
    RunUntil([&] {
        SetKey("s", noseUp() < 10); // a steady climb
        return airplane.Object().Position().y > Town::GroundHeight + 8;
    });
    Engine::SceneObject& elevator = *Utils::FindRecursive(airplane.Object(), "elevator_r");
    SetKey("s", true); // and the elevator's trailing edge rises
    RunUntil([&] { return Math::Angle(elevator.LocalRotation(), Quaternion()) > 12; });
    // From beside it and a little behind, far enough to see it whole.
    const Vector3 middle = airplane.Object().TransformPoint({0, 0, -1.5f});
    Send(Message(Rpc::SetCameraPos)
             .Vec(Swapped(middle + airplane.Object().Right() * 14.f - airplane.Object().Forward() * 4.f +
                          Vector3(0, 1.5f, 0))));
    Send(Message(Rpc::SetCameraLookAt).Vec(Swapped(middle)));
    RunFrame();

    const Quaternion raised = elevator.LocalRotation();
    EXPECT_GT(Math::Angle(raised, Quaternion()), 10) << "degrees";
    // Its shadow on the runway would move too: the comparison is of the surface alone.
    const auto renderers = elevator.GetAllInChildren<Engine::MeshRenderer>();
    for (Engine::MeshRenderer* renderer : renderers)
        renderer->CastsShadows = false;
    const Picture deflected = Look("an aeroplane with its elevator raised");
    elevator.SetLocalRotation({});
    const Picture level = Look("an aeroplane with its elevator level");
    elevator.SetLocalRotation(raised);
    for (Engine::MeshRenderer* renderer : renderers)
        renderer->CastsShadows = true;
    SetKey("s", false);

    const ScreenBox tail = BoxOf(elevator, {-1.8f, -0.3f, -0.6f}, {1.8f, 0.3f, 0.1f});
    EXPECT_GT(deflected.Count(deflected.Whole(), IsPink), 300) << "the aeroplane";
    const int nearTheTail = deflected.Changed(level, tail);
    EXPECT_GT(nearTheTail, 30) << "the elevator is drawn where it is turned to";
    EXPECT_EQ(deflected.Changed(level, deflected.Whole()), nearTheTail) << "and nothing else moved";
    EXPECT_GT(airplane.Object().Position().y, Town::GroundHeight + 5) << "in the air";
    EXPECT_LT(airplane.Object().Position().z, Airfield::RunwayEnd) << "over the runway";
}

} // namespace
} // namespace Drovik::Sandbox
