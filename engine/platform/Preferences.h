#pragma once

#include "engine/base/Files.h"

#include <string>

/// The player's stored values: a flat JSON object. A value of another kind reads as missing. Main thread only.
namespace Drovik::Engine::Preferences {

/// A damaged file is set aside as "<name>.damaged", and the store starts empty.
void Open(const Path& file);
/// Writes atomically; a failure is logged. What is unsaved when the scene closes is saved then.
void Save();

int GetInt(std::string_view key, int fallback);
float GetFloat(std::string_view key, float fallback);
std::string GetString(std::string_view key, std::string_view fallback);

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

} // namespace Drovik::Engine::Preferences
