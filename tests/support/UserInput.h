#pragma once

#include <string>

/// Puts events into the window's queue, as a person at the keyboard would. Keys have SDL's names: "T", "Return".
namespace Drovik::Testing::User {

void SetKey(const std::string& name, bool pressed);
void TapKey(const std::string& name);
/// Each character with its key.
void Type(std::string_view text);
void Click(int x, int y);
/// In fractions of the window.
void Touch(float x, float y);

enum class Finger { Down, Move, Up };
/// One finger, which stays down between `Down` and `Up`; in fractions of the window.
void SetFinger(Finger action, float x, float y);

} // namespace Drovik::Testing::User
