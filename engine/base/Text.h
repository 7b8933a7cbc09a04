#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Drovik {

/// All text is UTF-8.
namespace Text {

/// Splits at every separator; empty parts are kept. The views point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string_view Trim(std::string_view text);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Only the ASCII letters change.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

std::string ToHex(std::span<const unsigned char> bytes);

/// What to put between the quotes of a JavaScript string literal so that the page gets exactly `text`.
std::string EscapeJavaScript(std::string_view text);
std::string EscapeHtml(std::string_view text);

/// Percent-encodes all but the unreserved characters of an address and those in `keep`.
std::string PercentEncode(std::string_view text, std::string_view keep = {});

struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

} // namespace Text

/// A hash map that is searched by `string_view` without a copy.
template <class Value>
using StringMap = std::unordered_map<std::string, Value, Text::Hash, std::equal_to<>>;

} // namespace Drovik
