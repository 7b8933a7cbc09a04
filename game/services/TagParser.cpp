/*
 * Rewrites colour and key tags in a text, in place and from back to front. `ParseText` finds a
 * closing delimiter, pairs it with the nearest opening one before it and hands both places to the
 * parser for that kind. The scan then goes on to the left of the opening delimiter, so replaced
 * text isn't read again. Key names come from a table that is partly filled from the bindings of
 * the controls.
 */
#include "game/services/TagParser.h"

#include "engine/base/Text.h"
#include "engine/scene/SceneLocal.h"
#include "game/core/Game.h"

namespace Drovik::TagParser {
namespace {

/// "<Keyboard>/leftShift" gives "Left Shift".
std::string ControlName(std::string_view path) {
    if (path == "<Mouse>/leftButton" || path == "<Mouse>/rightButton")
        return path == "<Mouse>/leftButton" ? "LMB" : "RMB";
    // Without a slash `rfind` gives `npos`, which wraps to 0 when 1 is added, so the whole path is
    // taken.
    const std::string_view control = path.substr(path.rfind('/') + 1);
    std::string name = Text::ToUpper(control.substr(0, 1));
    for (const char letter : control.substr(1)) {
        if (letter >= 'A' && letter <= 'Z')
            name += ' ';
        name += letter;
    }
    return name;
}

std::string BindingsOf(const Engine::InputAction& action) {
    std::string text;
    // Several bindings are joined, as in "Left Shift | LMB".
    for (const Engine::InputBinding& binding : action.Bindings())
        text += (text.empty() ? "" : " | ") + ControlName(binding.Path);
    return text;
}

struct KeyNames {
    // Declared before `ByToken`, whose initialisers read it.
    const MainControls& Controls = Game::Controls();
    const StringMap<std::string> ByToken{
        {"PED_ANSWER_PHONE", "Tab"},
        {"PED_DUCK", BindingsOf(Controls.OnFoot.Crouch)},
        {"PED_FIREWEAPON", BindingsOf(Controls.Main.Fire)},
        {"PED_SPRINT", BindingsOf(Controls.OnFoot.Sprint)},
        {"VEHICLE_ENTER_EXIT", "Enter"},
        {"PED_JUMPING", BindingsOf(Controls.OnFoot.Jump)},
        {"PED_LOCK_TARGET", BindingsOf(Controls.Main.Aim)},
        {"PED_LOOKBEHIND", "MMB"},
        {"SNEAK_ABOUT", "Alt"},
        {"VEHICLE_LOOKLEFT", "NUM4"},
        {"VEHICLE_LOOKRIGHT", "NUM6"},
        {"CONVERSATION_YES", "Y"},
        {"CONVERSATION_NO", "N"},
        {"GROUP_CONTROL_BWD", "H"},
        {"GROUP_CONTROL_FWD", BindingsOf(Controls.OnFoot.SeatPassenger)},
        {"GO_FORWARD", "UP"},
        {"GO_BACK", "DOWN"},
        {"GO_LEFT", "LEFT"},
        {"GO_RIGHT", "RIGHT"},
        {"VEHICLE_FIREWEAPON_ALT", "Ctrl"},
        {"VEHICLE_HORN", BindingsOf(Controls.Vehicle.Beep)},
        {"VEHICLE_FIREWEAPON", "Alt"},
        {"VEHICLE_ACCELERATE", "W"},
        {"VEHICLE_BRAKE", "S"},
        {"VEHICLE_HANDBRAKE", BindingsOf(Controls.Vehicle.Handbrake)},
        {"VEHICLE_LOOKBEHIND", "2"},
        {"TOGGLE_SUBMISSIONS", "2 / NUMPAD +"},
        {"VEHICLE_TURRETUP", "NUM8"},
        {"VEHICLE_TURRETDOWN", "NUM2"},
        {"VEHICLE_TURRETLEFT", "NUM4"},
        {"VEHICLE_TURRETRIGHT", "NUM6"},
        {"VEHICLE_STEERUP", "UP"},
        {"VEHICLE_STEERDOWN", "DOWN"},
        {"VEHICLE_STEERLEFT", "LEFT"},
        {"VEHICLE_STEERRIGHT", "RIGHT"},
    };
};

Engine::SceneLocal<KeyNames> s_KeyNames;

// Each gets the places of a tag's two delimiters, and changes nothing before the first.

void ParseColorTag(std::string& text, size_t open, size_t close) {
    // Edits run from the back to the front, so that `open` and `close` stay valid. "{FF0000}Hi"
    // first gets "</color>" at its end, then ">" for the brace, then "<color=#" at the start. If a
    // later colour has already been converted, the closing tag goes right before it.
    text.insert(std::min(text.find("<color", close), text.size()), "</color>");
    text[close] = '>';
    text.replace(open, 1, "<color=#");
}

void ParseTildaTag(std::string& text, size_t open, size_t) {
    constexpr std::string_view Prefix = "~k~~";
    // In "~k~~NAME~" the scan first pairs the tildes around NAME, which fails here and changes
    // nothing. The next pair is the one around the k, where the prefix matches and the name is
    // looked up ahead.
    if (text.compare(open, Prefix.size(), Prefix) != 0)
        return;
    const size_t start = open + Prefix.size(), end = text.find('~', start);
    if (end == text.npos)
        return;
    if (const auto key = s_KeyNames->ByToken.find(text.substr(start, end - start)); key != s_KeyNames->ByToken.end())
        text.replace(open, end + 1 - open, key->second);
}

} // namespace

std::string ParseText(std::string text) {
    // From the end, so that a colour knows where the next begins.
    for (size_t end = text.size(); end > 1;) {
        const size_t close = --end;
        const bool isColor = text[close] == '}';
        if (!isColor && text[close] != '~')
            continue;
        if (const size_t open = text.rfind(isColor ? '{' : '~', close - 1); open != text.npos) {
            (isColor ? ParseColorTag : ParseTildaTag)(text, open, close);
            end = open;
        }
    }
    return text;
}

} // namespace Drovik::TagParser
