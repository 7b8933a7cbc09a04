#include "engine/base/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace Drovik::Text {
namespace {

struct Substitution {
    std::string_view From;
    std::string_view To;
};

std::string Substitute(std::string_view text, std::span<const Substitution> table) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const auto match = std::ranges::find_if(table, [&](const auto& row) { return text.starts_with(row.From); });
        if (match == table.end()) {
            result += text.front();
            text.remove_prefix(1);
        } else {
            result += match->To;
            text.remove_prefix(match->From.size());
        }
    }
    return result;
}

std::string ShiftLetters(std::string_view text, char fromA, char toA) {
    std::string result(text);
    for (char& c : result) {
        if (c >= fromA && c <= fromA + ('z' - 'a'))
            c = static_cast<char>(c - fromA + toA);
    }
    return result;
}

} // namespace

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
        parts.push_back(text.substr(0, end));
    parts.push_back(text);
    return parts;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(Blanks);
    return first == text.npos ? std::string_view{} : text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    const Substitution table[]{{from, to}};
    return from.empty() ? std::string(text) : Substitute(text, table);
}

std::string ToLower(std::string_view text) {
    return ShiftLetters(text, 'A', 'a');
}

std::string ToUpper(std::string_view text) {
    return ShiftLetters(text, 'a', 'A');
}

std::string ToHex(std::span<const unsigned char> bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

std::string EscapeJavaScript(std::string_view text) {
    // A zero is escaped too: the script travels as a C string.
    static constexpr Substitution Table[]{{"\\", "\\\\"},        {"'", "\\'"},        {"\"", "\\\""},
                                          {"\n", "\\n"},         {"\r", "\\r"},       {"\u2028", "\\u2028"},
                                          {"\u2029", "\\u2029"}, {{"\0", 1}, "\\x00"}};
    return Substitute(text, Table);
}

std::string EscapeHtml(std::string_view text) {
    static constexpr Substitution Table[]{
        {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}, {"'", "&#39;"}};
    return Substitute(text, Table);
}

std::string PercentEncode(std::string_view text, std::string_view keep) {
    constexpr std::string_view Unreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::string result;
    for (const char c : text) {
        if (Unreserved.find(c) != Unreserved.npos || keep.find(c) != keep.npos)
            result += c;
        else
            result += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return result;
}

} // namespace Drovik::Text
