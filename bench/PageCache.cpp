/*
 * Evicts files from the system's page cache and measures how much of them is still in it, so that
 * a cold start can be set up and checked. Files that can't be opened are passed over by both.
 */
#include "bench/PageCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace Drovik::Bench {
namespace {

/// Closes on leaving.
class Descriptor {
public:
    explicit Descriptor(const Path& file) : m_Id(open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~Descriptor() {
        if (m_Id >= 0)
            close(m_Id);
    }
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Id() const { return m_Id; }

private:
    int m_Id;
};

} // namespace

void DropFromPageCache(const std::vector<Path>& files) {
    for (const Path& file : files) {
        const Descriptor descriptor(file);
        if (descriptor.Id() < 0)
            continue;
        fdatasync(descriptor.Id()); // dirty pages stay however they are advised
        // A length of 0 means up to the end of the file. This is only advice, so pages may remain.
        posix_fadvise(descriptor.Id(), 0, 0, POSIX_FADV_DONTNEED);
    }
}

double ResidentFraction(const std::vector<Path>& files) {
    const auto pageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    size_t pages = 0, resident = 0;
    std::vector<unsigned char> states;
    for (const Path& file : files) {
        const Descriptor descriptor(file);
        // Empty files are skipped along with unreadable ones, since mmap refuses a length of 0.
        const off_t size = descriptor.Id() < 0 ? 0 : lseek(descriptor.Id(), 0, SEEK_END);
        if (size <= 0)
            continue;
        const auto length = static_cast<size_t>(size);
        // Mapping alone reads no file data in, so the measurement doesn't fill the cache it looks
        // at.
        void* mapped = mmap(nullptr, length, PROT_READ, MAP_SHARED, descriptor.Id(), 0);
        if (mapped == MAP_FAILED)
            continue;
        // One byte per page, rounded up: 4097 bytes in pages of 4096 need two.
        states.assign((length + pageSize - 1) / pageSize, 0);
        if (mincore(mapped, length, states.data()) == 0) {
            pages += states.size();
            // Only the lowest bit tells whether a page is resident; the others are reserved.
            resident += static_cast<size_t>(std::ranges::count_if(states, [](unsigned char s) { return s & 1; }));
        }
        munmap(mapped, length);
    }
    return pages == 0 ? 0 : static_cast<double>(resident) / static_cast<double>(pages);
}

std::vector<Path> FilesBelow(const Path& folder) {
    namespace fs = std::filesystem;
    std::vector<Path> files;
    for (const auto& entry :
         fs::recursive_directory_iterator(folder, fs::directory_options::follow_directory_symlink)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    return files;
}

} // namespace Drovik::Bench
