/*
 * Lists and unpacks a zip archive through libzip, turning its failures into Error with its own
 * text. Entries records the index by which Unpack later opens an entry, so an entry must go back
 * to the reader that listed it or to a copy, which shares the same handle.
 */
#include "engine/platform/ZipReader.h"

#include "engine/base/Error.h"

#include <sys/stat.h>
#include <zip.h>

namespace Drovik::Engine {
namespace {

ZipReader::Entry::Kind KindOf(zip* archive, uint64_t index, std::string_view name) {
    using enum ZipReader::Entry::Kind;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    zip_file_get_external_attributes(archive, index, 0, &system, &attributes);
    // Unix archives keep the file mode in the upper 16 bits: 0xA1FF0000 gives type 0xA000, a
    // symbolic link, hence Other. Without a mode, the name's trailing slash decides.
    const mode_t type = system == ZIP_OPSYS_UNIX ? (attributes >> 16) & S_IFMT : 0;
    if (type != 0 && type != S_IFREG && type != S_IFDIR)
        return Other;
    return name.ends_with('/') ? Folder : File;
}

} // namespace

ZipReader::ZipReader(const Path& file) {
    int code = 0;
    zip* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw Error("{}", reason);
    }
    // The last copy of the reader closes the archive, and zip_discard writes nothing back.
    m_Archive.reset(archive, zip_discard);
}

std::vector<ZipReader::Entry> ZipReader::Entries() const {
    std::vector<Entry> entries;
    const auto count = static_cast<uint64_t>(zip_get_num_entries(m_Archive.get(), 0));
    for (uint64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(m_Archive.get(), index, 0);
        if (!name)
            throw Error("{}", zip_strerror(m_Archive.get()));
        entries.push_back({index, name, KindOf(m_Archive.get(), index, name)});
    }
    return entries;
}

void ZipReader::Unpack(const Entry& entry, const std::function<void(std::string_view)>& take) const {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(m_Archive.get(), entry.Index, 0),
                                                                  zip_fclose);
    if (!file)
        throw Error("{}: {}", entry.Name, zip_strerror(m_Archive.get()));
    std::array<char, 64 * 1024> buffer;
    // Zero ends the entry; a negative count is a failure and must be caught before the cast to
    // size_t.
    while (const zip_int64_t count = zip_fread(file.get(), buffer.data(), buffer.size())) {
        if (count < 0)
            throw Error("{}: {}", entry.Name, zip_file_strerror(file.get()));
        take({buffer.data(), static_cast<size_t>(count)});
    }
}

} // namespace Drovik::Engine
