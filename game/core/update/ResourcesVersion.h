#pragma once

#include <string_view>

/// The version of the resources on this device, kept in their folder.
namespace Drovik::ResourcesVersion {

constexpr std::string_view FileName = "resources_version.txt";

/// A missing file is created with 0, and a damaged one counts as 0.
int ReadOrCreate();
void Write(int version);
/// Makes the next start check all resources.
void Reset();

} // namespace Drovik::ResourcesVersion
