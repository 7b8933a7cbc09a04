#pragma once

#include <string_view>

/// What the user lets the game use, by the names that mobile systems give such rights. A desktop has no such prompts:
/// everything is granted. Main thread only.
namespace Drovik::Engine::Permissions {

inline constexpr std::string_view RecordAudio = "android.permission.RECORD_AUDIO";

bool IsGranted(std::string_view permission);
/// The answer comes through a later `IsGranted`.
void Request(std::string_view permission);

} // namespace Drovik::Engine::Permissions
