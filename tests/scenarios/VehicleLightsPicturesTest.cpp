#include "KeptPicture.h"
#include "engine/render/Camera.h"
#include "game/players/abilities/Drive.h"
#include "game/players/characters/Character.h"
#include "game/presentation/ambience/WorldTime.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/vehicles/controllers/Automobile.h"
#include "game/vehicles/parts/VehicleLights.h"
#include "sandbox/content/town/Layout.h"
#include "sandbox/content/vehicles/VehicleIds.h"
#include "tests/harness/PlayTest.h"
#include "tests/harness/StreamedWorld.h"

namespace Drovik::Sandbox {
namespace {

using Testing::Picture;
using Testing::ScreenBox;
using Vehicles::WheeledVehicle;

/// On the street east of the square, in its northbound lane, halfway between two of its lamps.
const Vector3 InTheLane(Town::TileSize / 2 + Town::LaneOffset, Town::RoadHeight + 0.3f, -24);
const Vector3 OnThePavement = InTheLane + Vector3(-Town::LaneOffset - Town::KerbOffset - 1, 0.4f, 0);

float Brightness(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

/// Of the pixels of the box that are within the picture.
Color MeanOf(const Picture& picture, const ScreenBox& box) {
    const ScreenBox within{glm::max(box.Min, glm::ivec2(0)), glm::min(box.Max, picture.Size() - 1)};
    if (glm::any(glm::greaterThan(within.Min, within.Max))) {
        ADD_FAILURE() << "The box is off the picture";
        return Color(0);
    }
    return picture.Mean(within);
}

/// A lit brake lamp: bright, and red rather than the warm white of a head lamp.
bool IsGlowingRed(const Color& c) {
    return c.r > 0.7f && c.g < 0.5f * c.r && c.b < 0.5f * c.r;
}

/// A lit head lamp's face: bright and nearly white.
bool IsGlowingWhite(const Color& c) {
    return Brightness(c) > 0.8f && c.b > 0.6f * c.r;
}

/// A saloon on a town street in the middle of the night, with the player at its wheel and its engine running.
class VehicleLightsPictures : public Testing::DrawnPlayTest {
protected:
    VehicleLightsPictures() : Testing::DrawnPlayTest({480, 270}) {
        LaunchAndSpawn(OnThePavement);
        Testing::SettleStream(*this);
        Command("/time 1");
        RunUntil([] { return WorldTime::IsNight(); });
        const VehicleId id = Rules::AddVehicle(Server, {VehicleIds::Saloon, Swapped(InTheLane), 0, 1, 1});
        RunUntil([id] { return Vehicles::VehiclesPool::Get(id) && !Vehicles::VehiclesPool::Get(id)->IsFreezed(); });
        RunFor(0.5f);
        Send(Message(Rpc::PutPlayerInVehicle).U16(id).U8(0));
        RunUntil([] {
            return Me().Controller()->GetAbility<Players::Drive>()->DriveState() == Players::DriveState::SitDriver;
        });
        m_Car = Vehicles::VehiclesPool::Get<WheeledVehicle>(id);
        dynamic_cast<Vehicles::IEngine&>(*m_Car).SetEngineState(true);
    }

    WheeledVehicle& Car() const { return *m_Car; }

    void Command(std::string_view line) {
        Server.Receive(*Server.Find(Me().ID()), Message(Rpc::ServerCommand).Str32(line));
        Client().CatchUp(Server);
    }

    /// Through the server's command, as a player switches them.
    void SwitchHeadLights(bool on) {
        Command("/lights");
        RunUntil([&] { return Car().Lights().State() == on; });
        RunFrame();
    }

    /// Horizontal, along the car's heading.
    Vector3 Ahead() const {
        const Vector3 forward = Car().Object().Forward();
        return Math::Normalize(Vector3(forward.x, 0, forward.z));
    }
    Vector3 Right() const { return Math::Cross(Math::Up, Ahead()); }

    /// The road's surface under a point `forward` metres ahead of the car's middle and `right` to its side.
    Vector3 OnTheRoad(float forward, float right = 0) const {
        const Vector3 at = Car().Object().Position() + Ahead() * forward + Right() * right;
        return {at.x, Town::RoadHeight, at.z};
    }

    void LookFrom(const Vector3& eye, const Vector3& at) {
        Send(Message(Rpc::SetCameraPos).Vec(Swapped(eye)));
        Send(Message(Rpc::SetCameraLookAt).Vec(Swapped(at)));
        RunFrame();
    }

    static Vector3 OnScreen(const Vector3& world) { return Engine::Camera::Main()->WorldToScreenPoint(world); }

    /// The pixels within `reach` of where a point is drawn.
    static ScreenBox Around(const Vector3& world, glm::ivec2 reach) {
        const glm::ivec2 middle(OnScreen(world));
        return {middle - reach, middle + reach};
    }

    /// Where the car's lamps of one end are, the right one first: the model's transform and its mirror image.
    std::array<Vector3, 2> Lamps(std::string_view right, std::string_view left) const {
        const Engine::SceneObject& frames = *Car().Object().FindChild("Frames");
        return {frames.FindChild(right)->Position(), frames.FindChild(left)->Position()};
    }

    Picture Look(std::string_view name) { return Testing::KeptPicture(Capture(), name); }

private:
    WheeledVehicle* m_Car = nullptr;
};

/// Seen from above and behind the car, the road ahead of it is brighter with its head lights on than off, where the car
/// stands and after it has driven on; the road beyond their reach is as dark either way.
TEST_F(VehicleLightsPictures, HeadLightsLightTheRoadAheadWhereverTheCarGoes) {
    for (const std::string_view place : {"standing", "after driving on"}) {
        SCOPED_TRACE(place);
        LookFrom(Car().Object().Position() - Ahead() * 3.f + Math::Up * 3.5f, OnTheRoad(9));
        const Picture dark = Look(fmt::format("head lights off, {}", place));
        SwitchHeadLights(true);
        const Picture lit = Look(fmt::format("head lights on, {}", place));

        const ScreenBox ahead = ScreenBox::Spanning(OnScreen(OnTheRoad(5, -1.5f)), OnScreen(OnTheRoad(10, 1.5f)));
        const float darkAhead = Brightness(MeanOf(dark, ahead)), litAhead = Brightness(MeanOf(lit, ahead));
        EXPECT_GT(litAhead, darkAhead + 0.2f) << darkAhead << " off";
        const ScreenBox beyond = ScreenBox::Spanning(OnScreen(OnTheRoad(22, -1.5f)), OnScreen(OnTheRoad(26, 1.5f)));
        EXPECT_NEAR(Brightness(MeanOf(lit, beyond)), Brightness(MeanOf(dark, beyond)), 0.02f);
        // Either side of the car's middle, since each lamp lights the road before it.
        for (const float side : {-1.f, 1.f}) {
            const ScreenBox half =
                ScreenBox::Spanning(OnScreen(OnTheRoad(5, side * 0.3f)), OnScreen(OnTheRoad(9, side)));
            EXPECT_GT(Brightness(MeanOf(lit, half)), Brightness(MeanOf(dark, half)) + 0.15f) << side;
        }
        SwitchHeadLights(false);

        SetKey("w", true);
        RunFor(2);
        SetKey("w", false);
        SetKey("space", true);
        RunUntil([&] { return Math::Length(Car().Rigidbody().Velocity()) < 0.05f; });
        SetKey("space", false);
        RunFrame();
    }
    EXPECT_GT(Car().Object().Position().z, InTheLane.z + 5) << "the car has gone north along the street";
}

/// Seen from behind, both rear lamps glow red, never white, while the driver brakes with the engine running, and their
/// lights redden the road behind the car; they glow with the head lights on too, and not at all otherwise. The head
/// lamps' faces glow white.
TEST_F(VehicleLightsPictures, BrakeLampsGlowRedWhileTheDriverBrakes) {
    const auto rear = Lamps("TailLights", "taillights");
    const float back = -Math::Dot(rear[0] - Car().Object().Position(), Ahead()); ///< metres to the lamps
    LookFrom(OnTheRoad(-back - 5, 0) + Math::Up * 2.5f, OnTheRoad(-back) + Math::Up * 0.3f);
    const auto count = [&](const Picture& picture, const Vector3& lamp, bool (*tint)(const Color&)) {
        return picture.Count(Around(lamp, {10, 8}), tint);
    };
    const Picture dark = Look("rear lamps, not braking");
    SetKey("space", true);
    RunUntil([&] { return Car().IsBrake(); });
    RunFrame();
    const Picture braking = Look("rear lamps, braking");
    SetKey("space", false);
    RunUntil([&] { return !Car().IsBrake(); });
    SwitchHeadLights(true);
    const Picture glowing = Look("rear lamps, head lights on");
    for (const Vector3& lamp : rear) {
        EXPECT_EQ(count(dark, lamp, IsGlowingRed), 0);
        EXPECT_GT(count(braking, lamp, IsGlowingRed), 20);
        EXPECT_EQ(count(braking, lamp, IsGlowingWhite), 0);
        EXPECT_GT(count(glowing, lamp, IsGlowingRed), 20);
    }
    const ScreenBox behind =
        ScreenBox::Spanning(OnScreen(OnTheRoad(-back - 0.3f, -0.8f)), OnScreen(OnTheRoad(-back - 1, 0.8f)));
    const Color road = MeanOf(dark, behind), reddened = MeanOf(braking, behind);
    EXPECT_GT(reddened.r, road.r + 0.05f);
    EXPECT_NEAR(reddened.g, road.g, 0.02f);
    EXPECT_NEAR(MeanOf(glowing, behind).r, road.r, 0.02f) << "only braking lamps light the road";

    LookFrom(OnTheRoad(5, 0) + Math::Up * 1.2f, Car().Object().Position() + Math::Up * 0.4f);
    const Picture front = Look("head lamps, lit");
    for (const Vector3& lamp : Lamps("HeadLights", "headlights"))
        EXPECT_GT(front.Count(Around(lamp, {10, 8}), IsGlowingWhite), 20);
}

} // namespace
} // namespace Drovik::Sandbox
