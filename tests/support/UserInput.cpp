/*
 * Imitates a user by pushing SDL events, which take effect only when the program next handles its
 * queue. Taps, clicks and typed text are made of the same press and release events as real input,
 * in the order a device would give them.
 */
#include "tests/support/UserInput.h"

#include <SDL.h>

#include <algorithm>
#include <bit>

namespace Drovik::Testing::User {
namespace {

void Push(SDL_Event event) {
    SDL_PushEvent(&event);
}

} // namespace

void SetKey(const std::string& name, bool pressed) {
    Push({.key = {.type = pressed ? SDL_KEYDOWN : SDL_KEYUP,
                  .state = pressed,
                  .keysym = {SDL_GetScancodeFromName(name.c_str()), SDL_GetKeyFromName(name.c_str())}}});
}

void TapKey(const std::string& name) {
    SetKey(name, true);
    SetKey(name, false);
}

void Type(std::string_view text) {
    while (!text.empty()) {
        // The leading ones of the first UTF-8 byte give the length: "é" starts with 0xC3, so 2
        // bytes. ASCII has none and takes 1.
        const size_t length = std::max(1, std::countl_one(static_cast<unsigned char>(text.front())));
        const std::string character(text.substr(0, length));
        text.remove_prefix(length);

        SDL_Event typed{.text = {.type = SDL_TEXTINPUT}};
        // `copy` adds no terminator; the zeroed event supplies it.
        character.copy(typed.text.text, length);
        SetKey(character, true);
        Push(typed);
        SetKey(character, false);
    }
}

void Click(int x, int y) {
    Push({.motion = {.type = SDL_MOUSEMOTION, .x = x, .y = y}});
    for (const bool pressed : {true, false}) {
        Push({.button = {.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP,
                         .button = SDL_BUTTON_LEFT,
                         .state = pressed,
                         .x = x,
                         .y = y}});
    }
}

void Touch(float x, float y) {
    SetFinger(Finger::Down, x, y);
    SetFinger(Finger::Up, x, y);
}

void SetFinger(Finger action, float x, float y) {
    // Remembered between calls to work out how far a move went: down at x 0.2, then a move to 0.5,
    // gives `dx` 0.3. Down and up report no movement.
    static float lastX = 0, lastY = 0;
    // In the order of `Finger`, whose value is the index.
    const Uint32 types[]{SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
    const bool moves = action == Finger::Move;
    Push({.tfinger = {.type = types[static_cast<int>(action)],
                      .fingerId = 1,
                      .x = x,
                      .y = y,
                      .dx = moves ? x - lastX : 0,
                      .dy = moves ? y - lastY : 0}});
    lastX = x;
    lastY = y;
}

} // namespace Drovik::Testing::User
