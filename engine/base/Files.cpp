/*
 * Wraps a POSIX descriptor in a move-only owner that turns failed system calls into an Error with
 * the path and the reason, and builds the whole-file helpers on top of it.
 */
#include "engine/base/Files.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <utility>

namespace Drovik {

File::File(Path path, int flags) : m_Path(std::move(path)) {
    // O_CLOEXEC keeps the descriptor out of programs started with exec. The umask narrows the
    // 0666.
    m_Descriptor = open(m_Path.c_str(), flags | O_CLOEXEC, 0666);
    if (m_Descriptor < 0)
        Fail("open");
}

// The -1 left behind keeps the moved-from object from closing the descriptor a second time.
File::File(File&& other) noexcept
    : m_Path(std::move(other.m_Path)), m_Descriptor(std::exchange(other.m_Descriptor, -1)) {}

File::~File() {
    if (m_Descriptor >= 0)
        close(m_Descriptor);
}

File File::OpenForReading(const Path& path) {
    return {path, O_RDONLY};
}

File File::Create(const Path& path) {
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    // O_NOFOLLOW refuses a link only as the last part of the path; links among the folders are
    // followed.
    return {path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW};
}

uint64_t File::Size() const {
    struct stat status{};
    if (fstat(m_Descriptor, &status) != 0)
        Fail("examine");
    return status.st_size;
}

size_t File::Read(std::span<char> buffer) {
    const ssize_t count = TEMP_FAILURE_RETRY(read(m_Descriptor, buffer.data(), buffer.size()));
    if (count < 0)
        Fail("read");
    return count;
}

void File::Write(std::string_view bytes) {
    // write may take less than it was given: if it takes 6 of 10 bytes, the next round sends the
    // other 4.
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(m_Descriptor, bytes.data(), bytes.size()));
        if (count < 0)
            Fail("write");
        bytes.remove_prefix(count);
    }
}

void File::Sync() {
    if (fdatasync(m_Descriptor) != 0)
        Fail("write");
}

void File::Fail(std::string_view action) const {
    // Reads errno first, before the formatting below can change it.
    const std::string reason = std::generic_category().message(errno);
    throw Error("Could not {} {}: {}", action, m_Path.string(), reason);
}

std::string Files::Read(const Path& path, uint64_t maxSize) {
    File file = File::OpenForReading(path);
    const uint64_t size = file.Size();
    if (size > maxSize)
        throw Error("{} is larger than {} bytes", path.string(), maxSize);

    std::string bytes(size, '\0');
    size_t filled = 0;
    // The size was only a snapshot. A file that has shrunk ends the loop early and is trimmed
    // below; one that has grown is cut at the old size, since a full buffer leaves an empty span
    // and Read returns 0.
    while (const size_t count = file.Read(std::span(bytes).subspan(filled)))
        filled += count;
    bytes.resize(filled);
    return bytes;
}

void Files::Write(const Path& path, std::string_view bytes) {
    File::Create(path).Write(bytes);
}

void Files::WriteAtomically(const Path& path, std::string_view bytes) {
    // The draft lies beside the target, so the rename stays within one file system and replaces it
    // in one step. Sync must come before it, or the new name could outlive a power cut without its
    // contents.
    const Path draft = Path(path) += ".new";
    File file = File::Create(draft);
    file.Write(bytes);
    file.Sync();
    std::filesystem::rename(draft, path);
}

bool Files::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != path.npos)
        return false;
    // Only whole parts count: "a..b" passes, while "a/../b" is refused although it would stay
    // inside.
    return std::ranges::count(Text::Split(path, '/'), "..") == 0;
}

Path Files::ExecutableFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

} // namespace Drovik
