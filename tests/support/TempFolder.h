#pragma once

#include "engine/base/Files.h"

namespace Drovik::Testing {

/// A new folder that is deleted with all its contents at the end of the scope.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const Path& Root() const { return m_Root; }
    Path operator/(const Path& relative) const { return m_Root / relative; }

private:
    Path m_Root;
};

} // namespace Drovik::Testing
