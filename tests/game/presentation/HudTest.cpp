#include "game/core/Game.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/presentation/hud/UI.h"
#include "game/services/TagParser.h"
#include "game/webview/WebViewSystem.h"
#include "tests/harness/GameTest.h"

namespace Drovik {
namespace {

using Engine::Ui::PointerEvent;
using HudTest = Testing::GameTest;

TEST_F(HudTest, TheServersMarkupBecomesRichText) {
    LaunchToMenu();
    const std::pair<const char*, const char*> cases[] = {
        {"{FF0000}Red {00FF00}Зелёный", "<color=#FF0000>Red </color><color=#00FF00>Зелёный</color>"},
        {"Press ~k~~VEHICLE_ENTER_EXIT~ or ~k~~PED_JUMPING~", "Press Enter or Left Shift"},
        {"~k~~PED_FIREWEAPON~{}", "LMB<color=#></color>"},
        {"} ~r~ ~k~~NOTHING~ ~k~~", "} ~r~ ~k~~NOTHING~ ~k~~"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TagParser::ParseText(text), expected);
}

TEST_F(HudTest, FiveFingersReachItAndNoSlotLeaks) {
    LaunchToMenu();
    std::vector<PointerEvent> events;
    UI::Root().OnPointer.Subscribe([&](const PointerEvent& event) { events.push_back(event); });
    const auto touch = [&](std::string_view action, int id, float y = 0.5f) {
        Page().Post(fmt::format("!touch{}&{}&0.5&{}&", action, id, y));
    };

    Page().Post("!touchStart&7&0.5&0.5");
    touch("Move", 7);
    EXPECT_EQ(TakeProblems().size(), 2u);
    for (const int id : {10, 10, 11, 12, 13, 14, 15})
        touch("Start", id);
    EXPECT_EQ(events.size(), 6u);
    EXPECT_EQ(events.back().PointerId, PointerEvent::FirstTouchId + 4);

    touch("Move", 11, 0.75f);
    EXPECT_EQ(events.back().Position, UI::Document().Size() * Vector2(0.5f, 0.75f));
    EXPECT_THAT(events.back().ScreenDelta,
                Testing::IsNear(Vector2(Engine::Screen::Size()) * Vector2(0, -0.25f), 0.01f));

    for (const int id : {15, 10, 11, 12, 13, 14})
        touch("End", id);
    events.clear();
    touch("Start", 16);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(HudTest, TheBackdropGoesWithPlayAndAPinchZooms) {
    LaunchAndJoin();
    EXPECT_FALSE(UI::Root().Find("Background")->Visible);

    Game::MainCamera().BackToTarget();
    Page().Post("!pinchGestureStart");
    Page().Post("!pinchGestureMove&0.1");
    EXPECT_TRUE(WebViewSystem::IsPinchGestureStarted());
    EXPECT_FLOAT_EQ(Game::MainCamera().Distance, 3);
    Page().Post("!pinchGestureMove&-0.5");
    Page().Post("!pinchGestureEnd");
    EXPECT_FALSE(WebViewSystem::IsPinchGestureStarted());
    EXPECT_EQ(Game::MainCamera().Distance, 5);
}

} // namespace
} // namespace Drovik
