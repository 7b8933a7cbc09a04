#pragma once

#include "engine/base/Digest.h"

namespace Drovik {

/// A file that is written from an untrusted source and must come out with a known size and MD5. Unless `Finish`
/// accepts it, it is deleted again.
class CheckedFile {
public:
    /// An empty `md5` checks only the size.
    CheckedFile(Path path, uint64_t size, std::string md5);
    ~CheckedFile();

    /// Throws instead of writing beyond the size.
    void Write(std::string_view bytes);
    void Finish();

private:
    Path m_Path;
    File m_File;
    uint64_t m_BytesLeft;
    std::string m_Md5;
    Digest m_Digest{Digest::Kind::Md5};
    bool m_Accepted = false;
};

} // namespace Drovik
