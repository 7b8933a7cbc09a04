/*
 * Stores the version as text in the resources folder and gives 0 for text that isn't a number.
 */
#include "game/core/update/ResourcesVersion.h"

#include "engine/base/Numbers.h"
#include "game/core/Config.h"

namespace Drovik::ResourcesVersion {
namespace {

Path VersionFile() {
    return Config::ResourcesPath() / FileName;
}

} // namespace

int ReadOrCreate() {
    if (!std::filesystem::exists(VersionFile()))
        Write(0);
    return ParseNumber<int>(Text::Trim(Files::Read(VersionFile()))).value_or(0);
}

void Write(int version) {
    Files::WriteAtomically(VersionFile(), std::to_string(version));
}

// With the file gone, the next ReadOrCreate writes 0 and returns it.
void Reset() {
    std::filesystem::remove(VersionFile());
}

} // namespace Drovik::ResourcesVersion
