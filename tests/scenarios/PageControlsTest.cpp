#include "engine/input/Input.h"
#include "game/core/Game.h"
#include "game/players/abilities/Jump.h"
#include "game/players/characters/Character.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/webview/WebViewSystem.h"
#include "tests/harness/PlayTest.h"
#include "tests/support/UserInput.h"

namespace Drovik {
namespace {

using testing::SizeIs;

constexpr std::string_view Stick = "<Gamepad>/leftStick", JumpKey = "<Keyboard>/leftShift", Look = "<Pointer>/delta";

/// The page's on-screen controls, as the page's messages make and work them.
class PageControls : public Testing::PlayTest {
protected:
    void Create(std::string_view kind, std::string_view path) {
        Page().Post(ToText({{"type", fmt::format("onScreen{}Create", kind)}, {"controlPath", path}}));
    }

    void Touch(std::string_view what, std::string_view path, std::string_view values = {}) {
        Page().Post(fmt::format("!onScreenControl{}&{}{}", what, path, values));
    }

    static Vector2 ValueAt(std::string_view path) { return Engine::Input::Control(path).Value; }
};

TEST_F(PageControls, AStickWalksTheVirtualPlayerAndAButtonJumps) {
    LaunchAndSpawn(Testing::TestClient::MiddleOfSquare, {{"input", "virtual"}});
    EXPECT_EQ(Page().CountScripts("window.showOnScreenControls(true)"), 1);
    WebViewSystem::Load(LoadingType::Main);
    RunUntil([&] { return Page().CountScripts("window.showOnScreenControls(true)") == 2; });
    Create("Joystick", Stick);
    Create("Button", JumpKey);

    const Vector3 start = MyPosition();
    Touch("TouchStart", Stick);
    Touch("TouchMove", Stick, "&0&0.5");
    EXPECT_EQ(Game::Controls().OnFoot.MoveY.ReadValue(), 1);
    RunFor(1);
    Touch("TouchEnd", Stick);
    EXPECT_EQ(Game::Controls().OnFoot.MoveY.ReadValue(), 0);
    const Vector3 walked = MyPosition() - start;
    EXPECT_GT(Math::Length(Vector2(walked.x, walked.z)), 1);
    RunFor(0.5f);

    const float ground = MyPosition().y;
    Touch("TouchStart", JumpKey);
    RunUntil([] { return Me().Controller()->GetAbility<Players::Jump>()->IsActive(); });
    Touch("TouchEnd", JumpKey);
    float top = ground;
    for (int frame = 0; frame < 60; ++frame, RunFrame())
        top = std::max(top, MyPosition().y);
    EXPECT_GT(top, ground + 0.3f);
}

TEST_F(PageControls, EachKindWritesItsDeviceControlUntilItIsRemoved) {
    LaunchToMenu();
    Create("Joystick", Stick);
    Touch("TouchStart", Stick);
    Touch("TouchMove", Stick, "&0.25&-0.5");
    EXPECT_EQ(ValueAt(Stick), Vector2(0.5f, -1));
    EXPECT_EQ(ValueAt("<Gamepad>/leftStick/down").x, 1);

    // A second create of another kind leaves the stick, which a set value reaches whatever its kind.
    Create("Button", Stick);
    Touch("SetValue", Stick, "&0.75");
    EXPECT_EQ(ValueAt(Stick), Vector2(0.75f, 0));

    // A button ignores moves and reads 1 while it is held; removing it lets go of the key.
    Create("Button", JumpKey);
    Touch("TouchStart", JumpKey);
    Touch("TouchMove", JumpKey, "&0.3&0.3");
    EXPECT_EQ(ValueAt(JumpKey).x, 1);
    Page().Post(R"({"type": "onScreenControlRemove", "controlPath": "<Keyboard>/leftShift"})");
    EXPECT_EQ(ValueAt(JumpKey).x, 0);
    Touch("TouchStart", JumpKey);
    EXPECT_EQ(ValueAt(JumpKey).x, 0);

    // The path is free at once; as a touch pad it reports each frame's travel, so a resting finger turns nothing.
    Create("TouchPad", JumpKey);
    Create("TouchPad", Look);
    Touch("TouchStart", Look);
    Touch("TouchMove", Look, "&3&1");
    Touch("TouchMove", Look, "&2&0");
    EXPECT_EQ(ValueAt(Look), Vector2(10, 2));
    RunFrame();
    EXPECT_EQ(ValueAt(Look), Vector2(0));
    Touch("TouchEnd", Look);

    Touch("TouchStart", "<Gamepad>/unknown");
    Page().Post(R"({"type": "onScreenControlRemove", "controlPath": "<Gamepad>/unknown"})");
}

TEST_F(PageControls, AMalformedMessageIsRefusedWhole) {
    LaunchToMenu();
    Create("Joystick", Stick);
    Touch("TouchStart", Stick);
    const std::string bad[]{
        R"({"type": "onScreenButtonCreate"})",
        R"({"type": "onScreenButtonCreate", "controlPath": 5})",
        R"({"type": "onScreenControlRemove", "controlPath": ["<Gamepad>/leftStick"]})",
        "!onScreenControlTouchStart",
        "!onScreenControlTouchMove&<Gamepad>/leftStick&0.5",
        "!onScreenControlTouchMove&<Gamepad>/leftStick&0.5&up",
        "!onScreenControlSetValue&<Gamepad>/leftStick&",
    };
    for (const std::string& message : bad)
        Page().Post(message);
    EXPECT_THAT(TakeProblems(), SizeIs(std::size(bad)));
    EXPECT_EQ(ValueAt(Stick), Vector2(0));
    Touch("TouchMove", Stick, "&0.5&0");
    EXPECT_EQ(ValueAt(Stick), Vector2(1, 0));
}

/// The middle of an element of the real page, in fractions of the window.
Vector2 MiddleOf(Testing::TestClient& client, const std::string& selector) {
    const Json middle = ParseJson(
        client.Evaluate(fmt::format("(r => [(r.x + r.width / 2) / innerWidth, (r.y + r.height / 2) / innerHeight])("
                                    "document.querySelector('{}').getBoundingClientRect())",
                                    selector)));
    return {As<float>(middle[0]), As<float>(middle[1])};
}

class MainPageControls : public Testing::DrawnGameTest {
protected:
    MainPageControls() : Testing::DrawnGameTest(glm::ivec2(480, 360)) {}

    Vector2 MiddleOf(const std::string& selector) { return Drovik::MiddleOf(Client(), selector); }
};

TEST_F(MainPageControls, AFingerOnThePagesStickAndButtonWorksTheirControls) {
    LaunchToMenu({{"input", "virtual"}});
    Client().Evaluate("byId('menu').hidden = true, showOnScreenControls(true), true");
    Client().RunUntilPage("!byId('touch-controls').hidden && !byId('hud').hidden");
    RunFor(0.2f);

    using Testing::User::Finger;
    const Vector2 stick = MiddleOf("#touch-stick");
    Testing::User::SetFinger(Finger::Down, stick.x, stick.y);
    Testing::User::SetFinger(Finger::Move, stick.x, stick.y - 0.4f);
    RunUntil([] { return Engine::Input::Control(Stick).Value.y > 0.9f; });
    EXPECT_NEAR(Engine::Input::Control(Stick).Value.x, 0, 0.05f); // a finger lands on whole pixels
    Testing::User::SetFinger(Finger::Up, stick.x, stick.y - 0.4f);
    RunUntil([] { return Engine::Input::Control(Stick).Value == Vector2(0); });

    const Vector2 jump = MiddleOf("#touch-jump");
    Testing::User::SetFinger(Finger::Down, jump.x, jump.y);
    RunUntil([] { return Engine::Input::Control(JumpKey).Value.x == 1; });
    Testing::User::SetFinger(Finger::Up, jump.x, jump.y);
    RunUntil([] { return Engine::Input::Control(JumpKey).Value.x == 0; });
}

/// The player's own fingers on the real page, with a body to walk and a camera to turn.
class MainPageFingers : public Testing::PlayTestOn<Testing::DrawnGameTest> {
protected:
    MainPageFingers() : PlayTestOn(glm::ivec2(480, 360)) {}

    static float CameraYaw() { return Math::EulerAngles(Game::MainCamera().Object().Rotation()).y; }

    /// A finger lands in the middle of the element and slides by `travel`, in fractions of the window, one step a
    /// frame, as a hand would; it stays down.
    void Drag(const std::string& selector, const Vector2& travel) {
        using Testing::User::Finger;
        constexpr int Steps = 30;
        const Vector2 from = MiddleOf(Client(), selector);
        Testing::User::SetFinger(Finger::Down, from.x, from.y);
        for (int step = 1; step <= Steps; ++step, RunFrame()) {
            const Vector2 at = from + travel * (static_cast<float>(step) / Steps);
            Testing::User::SetFinger(Finger::Move, at.x, at.y);
        }
        m_Finger = from + travel;
    }

    void Lift() { Testing::User::SetFinger(Testing::User::Finger::Up, m_Finger.x, m_Finger.y); }

private:
    Vector2 m_Finger;
};

TEST_F(MainPageFingers, AFingerOnTheStickWalksWithoutTurningTheCameraWhichTheLookPadTurns) {
    LaunchAndSpawn(Testing::TestClient::MiddleOfSquare, {{"input", "virtual"}});
    Client().RunUntilPage("!byId('touch-controls').hidden && !byId('hud').hidden");
    RunFor(0.5f);

    // Up and across the stick, which takes the finger: the player walks, and the view stays as it was.
    const float yaw = CameraYaw();
    const Vector3 start = MyPosition();
    Drag("#touch-stick", {0.15f, -0.3f});
    RunUntil([] { return Engine::Input::Control(Stick).Value.y > 0.5f; });
    RunFor(0.5f);
    Lift();
    RunUntil([] { return Engine::Input::Control(Stick).Value == Vector2(0); });
    const Vector3 walked = MyPosition() - start;
    EXPECT_GT(Math::Length(Vector2(walked.x, walked.z)), 0.5f);
    EXPECT_NEAR(Math::DeltaAngle(yaw, CameraYaw()), 0, 0.5f);

    // A sweep across the look pad, the one control that looks, turns it.
    Drag("#touch-look", {-0.15f, 0});
    RunFor(0.25f);
    Lift();
    RunFor(0.25f);
    EXPECT_GT(std::abs(Math::DeltaAngle(yaw, CameraYaw())), 5);
}

} // namespace
} // namespace Drovik
