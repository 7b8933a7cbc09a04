#pragma once

#include "engine/base/Files.h"

#include <map>

namespace Drovik::Sandbox {

/// Copies the main page into a resource tree.
void AddMainPage(const Path& resources);

/// Writes a resource tree in the content server's form: "files.json", "archives.json" and "files/". Each top folder
/// becomes one archive, and files at the top go by themselves.
void Publish(const Path& resources, const Path& published);

/// A number that goes up whenever `Publish` has written other lists than before.
int PublishedVersion(const Path& published);

/// The same bytes for the same entries, which map from name to contents.
void WriteZip(const Path& file, const std::map<std::string, std::string>& entries);

} // namespace Drovik::Sandbox
