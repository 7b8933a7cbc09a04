#pragma once

#include "engine/base/Files.h"

#include <functional>
#include <memory>
#include <vector>

struct zip;

namespace Drovik::Engine {

/// Reads a zip archive; for one thread at a time. Failures throw. Names and sizes are whatever the archive claims.
class ZipReader {
public:
    struct Entry {
        enum class Kind { File, Folder, Other }; ///< links are `Other`

        uint64_t Index = 0;
        std::string Name;
        Kind Type = Kind::File;
    };

    explicit ZipReader(const Path& file);

    std::vector<Entry> Entries() const;
    /// Hands over the unpacked bytes piece by piece; `take` may throw to stop.
    void Unpack(const Entry& entry, const std::function<void(std::string_view bytes)>& take) const;

private:
    std::shared_ptr<zip> m_Archive;
};

} // namespace Drovik::Engine
