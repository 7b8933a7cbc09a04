/*
 * Creates a uniquely named folder in the system's temporary directory and removes it on
 * destruction, ignoring errors.
 */
#include "tests/support/TempFolder.h"

#include "engine/base/Error.h"

#include <cstdlib>

namespace Drovik::Testing {

TempFolder::TempFolder() {
    std::string name = std::filesystem::temp_directory_path() / "rovodi-XXXXXX";
    // Writes the final name over the X's in place.
    if (!mkdtemp(name.data()))
        throw Error("Could not create {}", name);
    m_Root = name;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_Root, ignored);
}

} // namespace Drovik::Testing
