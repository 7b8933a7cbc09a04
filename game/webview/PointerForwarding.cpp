/*
 * Turns the page's touch and mouse messages into pointer events for the HUD, and its pinch
 * messages into camera distance. Touches and the mouse both end in Forward, which works out the
 * movement since the last event and keeps the new pointer for the next one and for the target
 * getters. A touch has to start before it can move or end. During a pinch the camera's own input
 * is off.
 */
#include "game/webview/PointerForwarding.h"

#include "engine/scene/SceneLocal.h"
#include "game/core/Game.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/presentation/hud/UI.h"
#include "game/services/Identificators.h"
#include "game/webview/TextMessage.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik::PointerForwarding {
namespace {

using Engine::Ui::PointerAction;
using Engine::Ui::PointerEvent;

constexpr int MaxTouchCount = 5;
// Negative, so that a positive pinch value brings the camera nearer.
constexpr float MetresPerPinch = -10;

struct Pointer {
    Vector2 Position;
    std::string Target;
};

struct State {
    Identificators TouchNumbers;
    std::map<int, int> Touches; ///< from the page's id to our number
    std::array<Pointer, MaxTouchCount> Fingers;
    Pointer Mouse;
    bool IsPinching = false;
};

Engine::SceneLocal<State> s_State;

// Parts 2 and 3 are shares of the document's size: 0.5 and 0.25 on a document of 1000 by 800 give
// (500, 200). Part 4 describes what is under the pointer.
Pointer ReadPointer(TextMessage message) {
    return {Vector2{message.Number(2), message.Number(3)} * UI::Document().Size(), std::string(message.Text(4))};
}

void Forward(PointerEvent event, Pointer& last, Pointer now) {
    event.Position = now.Position;
    if (event.Action == PointerAction::Move)
        event.Delta = now.Position - last.Position;
    // After the movement has been taken from the old position, and before the event is sent, so
    // that the HUD's handlers already see the new target when they ask for it.
    last = std::move(now);
    UI::Document().Send(event);
}

void OnTouchEvent(PointerAction action, TextMessage message) {
    State& state = *s_State;
    const int id = message.Number<int>(1);
    Pointer pointer = ReadPointer(message);

    // A repeated start of a known touch keeps its number; a new number would leave the first one
    // taken for good.
    if (action == PointerAction::Down && !state.Touches.contains(id))
        state.Touches[id] = state.TouchNumbers.Get();
    const auto touch = state.Touches.find(id);
    if (touch == state.Touches.end())
        throw Error("Touch {} has not started", id);
    // Numbers count from 1 and slots from 0. The slot is worked out here because `touch` is no
    // longer valid once it has been erased below.
    const int slot = touch->second - 1;
    if (action == PointerAction::Up) {
        state.TouchNumbers.Remove(touch->second);
        state.Touches.erase(touch);
        // Or a sixth finger's number would come round to a first one, which would go unheard.
        if (state.Touches.empty() && state.TouchNumbers.HighestID() > MaxTouchCount)
            state.TouchNumbers = {};
    }
    // Further fingers are tracked but not forwarded: number 6 gives slot 5, which is past the end
    // of Fingers.
    if (slot < MaxTouchCount)
        Forward({action, PointerEvent::FirstTouchId + slot}, state.Fingers[slot], std::move(pointer));
}

void OnMouseEvent(PointerAction action, TextMessage message) {
    Forward({action, PointerEvent::MouseId, message.Number<int>(1)}, s_State->Mouse, ReadPointer(message));
}

void SetPinching(bool pinching, TextMessage) {
    s_State->IsPinching = pinching;
    Game::MainCamera().SetInputEnabled(!pinching);
}

void OnPinchMove(TextMessage message) {
    MainCamera& camera = Game::MainCamera();
    // With a distance of 5, a pinch value of 0.1 adds -1 and gives 4, if that is within the
    // camera's limits.
    camera.Distance = Math::Clamp(camera.Distance + message.Number(1) * MetresPerPinch, camera.GetMinDistance(),
                                  camera.GetMaxDistance());
}

} // namespace

// Binding the action first lets one handler serve the start, the move and the end.
void Register() {
    const auto add = WebViewSystem::AddTextMessageEvent;
    add("touchStart", std::bind_front(OnTouchEvent, PointerAction::Down));
    add("touchMove", std::bind_front(OnTouchEvent, PointerAction::Move));
    add("touchEnd", std::bind_front(OnTouchEvent, PointerAction::Up));
    add("mouseDown", std::bind_front(OnMouseEvent, PointerAction::Down));
    add("mouseMove", std::bind_front(OnMouseEvent, PointerAction::Move));
    add("mouseUp", std::bind_front(OnMouseEvent, PointerAction::Up));
    add("pinchGestureStart", std::bind_front(SetPinching, true));
    add("pinchGestureMove", OnPinchMove);
    add("pinchGestureEnd", std::bind_front(SetPinching, false));
}

bool IsPinchGestureStarted() {
    return s_State->IsPinching;
}

// Throws for a slot beyond the last finger. The text stays after the finger has lifted, until
// another touch uses the slot.
const std::string& TouchTarget(size_t slot) {
    return s_State->Fingers.at(slot).Target;
}

const std::string& MouseTarget() {
    return s_State->Mouse.Target;
}

} // namespace Drovik::PointerForwarding
