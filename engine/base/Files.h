#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace Drovik {

using Path = std::filesystem::path;

/// An open file. Every failure throws an `Error` that names it.
class File {
public:
    static File OpenForReading(const Path& path);
    /// Creates the file and its folders, or empties it. A link at `path` is an error.
    static File Create(const Path& path);

    File(File&& other) noexcept;
    ~File();

    uint64_t Size() const;
    /// Returns how many bytes it read: 0 at the end.
    size_t Read(std::span<char> buffer);
    void Write(std::string_view bytes);
    /// Returns once what was written would survive a power cut.
    void Sync();

private:
    File(Path path, int flags);
    [[noreturn]] void Fail(std::string_view action) const;

    Path m_Path;
    int m_Descriptor = -1;
};

/// Whole files. Failures throw.
namespace Files {

/// A file longer than `maxSize` is an error.
std::string Read(const Path& path, uint64_t maxSize = std::numeric_limits<uint64_t>::max());
void Write(const Path& path, std::string_view bytes);
/// A crash leaves either the old contents or the new.
void WriteAtomically(const Path& path, std::string_view bytes);

/// Whether outside text can be joined to a folder and stay inside it: not empty, not absolute, no ".." part.
bool IsSafeRelativePath(std::string_view path);

Path ExecutableFolder();

} // namespace Files
} // namespace Drovik
