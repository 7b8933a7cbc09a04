/*
 * Drives the game's input in a headless game, once with simulated keys and mouse and once with the
 * messages the page sends for its virtual controls. Results are read through Game::Input() and the
 * state of the cursor.
 */
#include "game/core/input/EngineInput.h"

#include "game/core/Game.h"
#include "tests/harness/HeadlessGame.h"

#include <gtest/gtest.h>

namespace Drovik {
namespace {

using Engine::CursorLockMode;

TEST(EngineInputTest, ReadsTheKeysAndLeavesThePageItsCursor) {
    Testing::HeadlessGame game;
    // The release is written after the frame, so the control is down for one frame and the next
    // frame sees it go up.
    const auto tap = [&](std::string_view control) {
        Engine::Input::Write(control, 1.f);
        game.RunFrame();
        Engine::Input::Write(control, 0.f);
    };
    Game::Input().Enable();
    EXPECT_EQ(Engine::Screen::CursorLock(), CursorLockMode::Locked);

    Engine::Input::Write("<Keyboard>/c", 1.f);
    Engine::Input::Write("<Keyboard>/a", 1.f);
    EXPECT_TRUE(Game::Input().GetButtonDown("Crouch"));
    game.RunFor(0.25f);
    EXPECT_TRUE(Game::Input().GetButton("Crouch"));
    EXPECT_FALSE(Game::Input().GetButtonDown("Crouch"));
    // The axis climbs towards -1 instead of jumping: 0.25 seconds at 3 a second make 0.75.
    EXPECT_NEAR(Game::Input().GetAxis("Horizontal"), -0.75f, 0.001f);

    tap("<Keyboard>/escape");
    EXPECT_EQ(Engine::Screen::CursorLock(), CursorLockMode::None);
    tap("<Mouse>/leftButton");
    EXPECT_EQ(Engine::Screen::CursorLock(), CursorLockMode::Locked);

    // From here the page holds the cursor, so the click that locked it above has to leave it
    // visible.
    game.Post(R"({"type":"setCursorStatus","status":true})");
    tap("<Mouse>/leftButton");
    tap("<Keyboard>/escape");
    EXPECT_TRUE(Engine::Screen::IsCursorVisible());
}

TEST(EngineInputTest, ThePageWorksTheVirtualControls) {
    Testing::HeadlessGame game({.VirtualInput = true});
    EngineInput& input = Game::Input();
    const auto post = [&](std::initializer_list<const char*> messages) {
        for (const char* message : messages)
            game.Post(message);
        game.RunFrame();
    };
    // The stick has moved, but its axis reads 0 until the input is enabled.
    post({"!virtualControlTouchStart&Joystick", "!virtualControlMove&Joystick&0.5&-1"});
    EXPECT_EQ(input.GetAxis("Vertical"), 0);
    input.Enable();
    EXPECT_EQ(Vector2(input.GetAxis("Horizontal"), input.GetAxis("Vertical")), Vector2(0.5f, -1));

    // Touchpad moves within a frame add up, here 3 + 2 = 5, and the next frame starts again from
    // 0.
    post({"!virtualControlTouchEnd&Joystick", "!virtualControlTouchStart&Touchpad", "!virtualControlMove&Touchpad&3&1",
          "!virtualControlMove&Touchpad&2&0", R"({"type":"createVirtualButton","name":"Walk"})"});
    game.Post("!virtualControlTouchStart&Walk");
    EXPECT_EQ(input.GetAxis("Vertical"), 0);
    EXPECT_EQ(input.GetAxis("Mouse X"), 5);
    EXPECT_TRUE(input.GetButtonDown("Walk"));

    // Creating a button that exists does not release it: it stays held and only its first frame is
    // over.
    post({R"({"type":"createVirtualButton","name":"Walk"})"});
    EXPECT_EQ(input.GetAxis("Mouse X"), 0);
    EXPECT_TRUE(input.GetButton("Walk"));
    EXPECT_FALSE(input.GetButtonDown("Walk"));
}

} // namespace
} // namespace Drovik
