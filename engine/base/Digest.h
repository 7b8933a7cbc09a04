#pragma once

#include "engine/base/Files.h"

#include <memory>
#include <string>
#include <string_view>

namespace Drovik {

/// A hash that is fed in pieces. Results are lower-case hexadecimal.
class Digest {
public:
    enum class Kind { Md5, Sha1 };

    explicit Digest(Kind kind);

    void Add(std::string_view bytes);
    std::string Finish();

    static std::string Of(Kind kind, std::string_view bytes);
    static std::string OfFile(Kind kind, const Path& path);

private:
    std::shared_ptr<void> m_Context;
};

} // namespace Drovik
