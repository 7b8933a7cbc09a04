/*
 * Counts down the expected bytes and hashes them while writing, so that `Finish` can judge the
 * file without reading it again.
 */
#include "game/services/CheckedFile.h"

#include "engine/base/Error.h"

namespace Drovik {

CheckedFile::CheckedFile(Path path, uint64_t size, std::string md5)
    : m_Path(std::move(path)), m_File(File::Create(m_Path)), m_BytesLeft(size), m_Md5(std::move(md5)) {}

CheckedFile::~CheckedFile() {
    if (std::error_code ignored; !m_Accepted)
        std::filesystem::remove(m_Path, ignored);
}

void CheckedFile::Write(std::string_view bytes) {
    // Checked before the subtraction, because the unsigned counter would wrap around.
    if (bytes.size() > m_BytesLeft)
        throw Error("Invalid file size");
    m_BytesLeft -= bytes.size();
    m_File.Write(bytes);
    if (!m_Md5.empty())
        m_Digest.Add(bytes);
}

void CheckedFile::Finish() {
    if (m_BytesLeft > 0)
        throw Error("Invalid file size");
    if (!m_Md5.empty() && m_Digest.Finish() != m_Md5)
        throw Error("Invalid file hash");
    // Reached only when both checks pass; otherwise the destructor removes the file.
    m_Accepted = true;
}

} // namespace Drovik
