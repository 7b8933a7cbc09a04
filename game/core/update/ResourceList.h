#pragma once

#include "engine/base/Files.h"
#include "engine/base/Text.h"

#include <atomic>
#include <optional>
#include <stop_token>
#include <vector>

namespace Drovik {

/// What the content server says the resources folder must hold, and the work on that folder, which is for a worker.
class ResourceList {
public:
    /// Stands in the folder from the start of an update to its finish.
    static constexpr std::string_view UpdateMarker = "update_started.txt";

    struct Resource {
        std::string RelativePath;
        uint64_t Size = 0;
        std::string Hash;              ///< MD5; archives have none
        std::optional<size_t> Archive; ///< the one that it arrives in
    };

    /// Indices of what is missing or damaged, in list order.
    struct Needs {
        std::vector<size_t> Files;    ///< those in archives too
        std::vector<size_t> Archives; ///< that hold one of them
    };

    /// Throws if a list is malformed or names a path outside the folder.
    ResourceList(Path folder, std::string_view filesJson, std::string_view archivesJson);

    /// Deletes what isn't listed or has the wrong size, links included, and hashes the rest.
    Needs Check(std::atomic<int>& percent, const std::stop_token& stop) const;
    /// The files that come by themselves, then the archives.
    std::vector<Resource> Downloads(const Needs& needs) const;
    /// Unpacks and deletes the needed archives. Throws unless each yields its files as listed.
    void Extract(const Needs& needs, std::atomic<int>& percent, const std::stop_token& stop) const;

private:
    /// Returns, for each file, whether it is there with its size.
    std::vector<bool> CleanUp() const;
    void Unpack(size_t archive, const std::stop_token& stop) const;

    Path m_Folder;
    std::vector<Resource> m_Files;
    std::vector<Resource> m_Archives;
    StringMap<size_t> m_FileIndices; ///< by path
};

} // namespace Drovik
