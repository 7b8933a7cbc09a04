#pragma once

#include "engine/base/Files.h"

#include <vector>

namespace Drovik::Bench {

/// Writes out what is still to be written of each file and asks the kernel to forget its pages, which needs no
/// privileges. Files that can't be opened are passed over.
void DropFromPageCache(const std::vector<Path>& files);

/// The fraction of the files' pages that are in memory now, from 0 to 1.
double ResidentFraction(const std::vector<Path>& files);

/// Every regular file below the folder, links followed.
std::vector<Path> FilesBelow(const Path& folder);

} // namespace Drovik::Bench
