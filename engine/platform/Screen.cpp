/*
 * Wraps SDL's window, cursor and keyboard calls and paces the main loop. What needs the window
 * asks Window::Current() first, and without one does nothing or returns a default. s_State keeps
 * the frame deadline, the cursor settings asked for and the two events.
 */
#include "engine/platform/Screen.h"

#include "engine/platform/Window.h"
#include "engine/scene/SceneLocal.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace Drovik::Engine::Screen {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct State {
    SteadyClock::duration FrameTime{};
    SteadyClock::time_point NextFrame;
    bool CursorVisible = true;
    CursorLockMode CursorLock = CursorLockMode::None;
    Event<> OnKeyboardLayoutChanged;
    Event<bool> OnFocusChanged;
};

SceneLocal<State> s_State;

} // namespace

glm::ivec2 Size() {
    return Window::Current() ? Window::Current()->Size() : Window::Options{}.Size;
}

// Without a window SDL isn't asked at all, and mode is read only once SDL has filled it.
glm::ivec2 NativeSize() {
    SDL_DisplayMode mode;
    return Window::Current() && SDL_GetDesktopDisplayMode(0, &mode) == 0 ? glm::ivec2(mode.w, mode.h) : Size();
}

// 60 gives about 16.7 ms a frame. Zero and negative rates count as 1, which avoids a division by
// zero.
void SetTargetFrameRate(int framesPerSecond) {
    s_State->FrameTime = SteadyClock::duration(std::chrono::seconds(1)) / std::max(1, framesPerSecond);
}

void SetVSync(bool enabled) {
    if (Window::Current())
        SDL_GL_SetSwapInterval(enabled ? 1 : 0);
}

void WaitForNextFrame() {
    // Counting from the last deadline keeps the rate exact; a late frame is not made up for.
    s_State->NextFrame = std::max(s_State->NextFrame + s_State->FrameTime, SteadyClock::now());
    // With 16 ms frames and a last deadline of 100, a call at 110 sleeps until 116; one at 130
    // goes on at once, and the next frame counts from 130.
    std::this_thread::sleep_until(s_State->NextFrame);
}

void KeepAwake() {
    if (Window::Current())
        SDL_DisableScreenSaver();
}

void SetCursor(bool visible, CursorLockMode lockMode) {
    // Kept without a window too, for the getters.
    s_State->CursorVisible = visible;
    s_State->CursorLock = lockMode;
    if (const Window* window = Window::Current()) {
        // Both modes are set on each call, so going from Locked to Confined also ends relative
        // mode.
        SDL_SetRelativeMouseMode(lockMode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowMouseGrab(window->Handle(), lockMode == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

bool IsCursorVisible() {
    return s_State->CursorVisible;
}

CursorLockMode CursorLock() {
    return s_State->CursorLock;
}

std::optional<std::string> KeyboardLayoutName() {
    if (!Window::Current())
        return std::nullopt;
    // SDL knows no layout names, but layouts are commonly named after these six keys.
    std::string name;
    // Scancodes are positions on the keyboard, so a German layout gives "QWERTZ".
    for (const auto key :
         {SDL_SCANCODE_Q, SDL_SCANCODE_W, SDL_SCANCODE_E, SDL_SCANCODE_R, SDL_SCANCODE_T, SDL_SCANCODE_Y})
        name += SDL_GetKeyName(SDL_GetKeyFromScancode(key));
    return name;
}

Event<>& OnKeyboardLayoutChanged() {
    return s_State->OnKeyboardLayoutChanged;
}

Event<bool>& OnFocusChanged() {
    return s_State->OnFocusChanged;
}

} // namespace Drovik::Engine::Screen
