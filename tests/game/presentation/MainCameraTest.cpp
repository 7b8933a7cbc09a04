#include "game/presentation/camera/MainCamera.h"

#include "engine/render/Camera.h"
#include "game/core/Entity.h"
#include "game/core/Game.h"
#include "game/core/LayerManager.h"
#include "game/presentation/ambience/WorldTime.h"
#include "tests/harness/GameTest.h"
#include "tests/support/Obstacles.h"

namespace Drovik {
namespace {

using Sandbox::Message;
using Sandbox::Rpc;
using Testing::IsNear;

struct Subject final : Entity {
    Vector3 Velocity() const override { return Motion; }
    float Length() const override { return 4; }
    float Height() const override { return 2; }
    bool IsDrivenByLocalPlayer() const override { return true; }

    Vector3 Motion;
};

class MainCameraTest : public Testing::GameTest {
protected:
    MainCameraTest() : m_PlayerId(LaunchAndJoin()) { Game::Controls().SetPlayEnabled(true); }

    static MainCamera& Camera() { return Game::MainCamera(); }
    static Vector3 Forward() { return Camera().Object().Forward(); }

    /// High above the town, facing east.
    Subject& Follow(CameraMode mode) {
        auto& subject = Testing::ObjectAt(Feet, Math::Euler(0, 90, 0)).Add<Subject>();
        Camera().SetTarget(subject, mode);
        Camera().InstantTargetUpdate();
        RunFrame();
        return subject;
    }

    void MoveMouse(const Vector2& pixels, float frameTime = FrameTime) {
        Engine::Input::Accumulate("<Pointer>/delta", pixels);
        RunFrame(frameTime);
    }

    /// With the clocks standing still.
    void Send(const Message& message) {
        Servers.Game().Send(m_PlayerId, message);
        Servers.Game().Send(m_PlayerId, Message(Rpc::SetWorldTime).U8(++m_Hour));
        RunUntil([&] { return WorldTime::TimeOfDay() == m_Hour; }, 0);
    }

    static Message Interpolation(bool position, const Vector3& from, const Vector3& to, int time, uint8_t mode) {
        return Message(Rpc::InterpolateCamera).Bit(position).Vec(from).Vec(to).I32(time).U8(mode);
    }

    const Vector3 Feet{0, 500, 0};

private:
    Sandbox::PlayerId m_PlayerId;
    uint8_t m_Hour = 0;
};

TEST_F(MainCameraTest, OrbitsItsTargetClearOfWallsUntilItIsDestroyed) {
    Subject& subject = Follow(CameraMode::Ped);
    EXPECT_THAT(Camera().Position(), IsNear(Feet + Vector3(-4, 1.7f, 0), 0.001f));

    Testing::AddBox(Feet + Vector3(-1, 2, 0), {0.5f, 4, 4}).Object().SetLayer(LayerManager::Vehicle);
    auto& wall = Testing::AddBox(Feet + Vector3(-3, 2, 0), {1, 4, 4});
    RunFrame();
    EXPECT_NEAR(Camera().Position().x, -2.25f, 0.01f);
    wall.Object().Destroy();
    RunFor(2);
    EXPECT_NEAR(Camera().Position().x, -4, 0.01f);

    // The same movement of the mouse turns it as far at any frame rate.
    MoveMouse({300, 0}, 1.f / 16);
    MoveMouse({300, 0}, 1.f / 128);
    EXPECT_THAT(Forward(), IsNear(-Math::Forward, 0.001f));
    MoveMouse({0, -5000});
    EXPECT_EQ(Camera().VerticalAngle(), 70);

    subject.Object().Destroy();
    RunFor(0.1f);
    EXPECT_EQ(Camera().Mode(), CameraMode::None);
    EXPECT_EQ(Camera().Target(), nullptr);
}

TEST_F(MainCameraTest, LooksAlongAVehiclesWayAndWidensWithItsSpeed) {
    Subject& vehicle = Follow(CameraMode::Vehicle);
    EXPECT_THAT(Camera().Position(), IsNear(Feet + Vector3(-6.2f, 1, 0), 0.001f));

    vehicle.Motion = {-1, 0, 0};
    MoveMouse({100, 0});
    const Vector3 chosen = Forward();
    RunFor(2.9f);
    EXPECT_THAT(Forward(), IsNear(chosen, 0.001f));
    RunFor(3);
    EXPECT_THAT(Forward(), IsNear(Math::Euler(8, 270, 0) * Math::Forward, 0.01f));

    vehicle.Object().Add<Engine::Rigidbody>().SetVelocity({40, 0, 0});
    RunFrame(0);
    EXPECT_NEAR(Engine::Camera::Main()->FieldOfView, 55, 0.01f);
}

TEST_F(MainCameraTest, TheServerPlacesAndMovesIt) {
    Send(Message(Rpc::SetCameraPos).Vec({1, 2, 300}));
    Send(Message(Rpc::SetCameraPos).Vec({NAN, 0, 0}));
    Send(Message(Rpc::SetCameraLookAt).Vec({1, 2, 300}));
    EXPECT_EQ(Camera().Position(), Vector3(1, 300, 2));
    EXPECT_THAT(Forward(), IsNear(Math::Right, 0.001f));

    // A look on its own, in no time.
    Send(Interpolation(false, {}, {1, 50, 300}, 0, 1));
    EXPECT_THAT(Forward(), IsNear(Math::Forward, 0.001f));

    // Each has its own easing and duration.
    Send(Interpolation(true, {0, 0, 300}, {64, 0, 300}, 2500, 2));
    Send(Interpolation(false, {0, 10, 300}, {160, 10, 300}, 5000, 1));
    RunFor(0.625f);
    EXPECT_THAT(Camera().Position(), IsNear(Vector3(10, 300, 0), 0.01f));
    EXPECT_THAT(Forward(), IsNear(Math::Normalize(Vector3(10, 0, 10)), 0.001f));
    RunFor(5);
    EXPECT_THAT(Forward(), IsNear(Math::Normalize(Vector3(96, 0, 10)), 0.001f));

    Send(Message(Rpc::SetCameraBehindPlayer));
    EXPECT_EQ(Camera().Mode(), CameraMode::Ped);
}

} // namespace
} // namespace Drovik
