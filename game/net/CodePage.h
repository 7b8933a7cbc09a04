#pragma once

#include <string>
#include <string_view>

/// Code page 1251, in which all text travels.
namespace Drovik::Network::CodePage {

/// A character that the code page lacks becomes a question mark, as does each byte that isn't UTF-8.
std::string Encode(std::string_view utf8);
std::string Decode(std::string_view bytes);

} // namespace Drovik::Network::CodePage
