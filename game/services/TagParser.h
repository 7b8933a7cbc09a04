#pragma once

#include <string>

namespace Drovik::TagParser {

/// Turns the server's markup into rich text: "{RRGGBB}" colours what follows, and "~k~~NAME~" becomes the name of the
/// key for that function. Whatever is malformed or unknown stays as it is.
std::string ParseText(std::string text);

} // namespace Drovik::TagParser
