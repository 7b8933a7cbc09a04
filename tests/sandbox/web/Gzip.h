#pragma once

#include <string>
#include <string_view>

namespace Drovik::Testing {

/// The bytes in the gzip format, as a server sends them with "Content-Encoding: gzip".
std::string Gzip(std::string_view bytes);

} // namespace Drovik::Testing
