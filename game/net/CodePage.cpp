/*
 * Converts text between UTF-8 and a code page of one byte per character. Values below 0x80 are the
 * same in both; the rest go through one table, by index when decoding and by search when encoding.
 * `Encode` cuts its input into characters with `CharacterSize`, and each of them becomes exactly
 * one byte.
 */
#include "game/net/CodePage.h"

#include <algorithm>
#include <array>
#include <bit>

namespace Drovik::Network::CodePage {
namespace {

// Entry i of `UpperHalf` belongs to byte 0x80 + i, so the table's order is the code page itself.
constexpr unsigned char FirstUpper = 0x80;

// clang-format off
constexpr std::array<std::string_view, 128> UpperHalf{
    "Ђ", "Ѓ", "‚", "ѓ", "„", "…", "†", "‡", "€", "‰", "Љ", "‹", "Њ", "Ќ", "Ћ", "Џ",
    "ђ", "‘", "’", "“", "”", "•", "–", "—", "\u0098", "™", "љ", "›", "њ", "ќ", "ћ", "џ",
    "\u00A0", "Ў", "ў", "Ј", "¤", "Ґ", "¦", "§", "Ё", "©", "Є", "«", "¬", "\u00AD", "®", "Ї",
    "°", "±", "І", "і", "ґ", "µ", "¶", "·", "ё", "№", "є", "»", "ј", "Ѕ", "ѕ", "ї",
    "А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И", "Й", "К", "Л", "М", "Н", "О", "П",
    "Р", "С", "Т", "У", "Ф", "Х", "Ц", "Ч", "Ш", "Щ", "Ъ", "Ы", "Ь", "Э", "Ю", "Я",
    "а", "б", "в", "г", "д", "е", "ж", "з", "и", "й", "к", "л", "м", "н", "о", "п",
    "р", "с", "т", "у", "ф", "х", "ц", "ч", "ш", "щ", "ъ", "ы", "ь", "э", "ю", "я",
};
// clang-format on

/// How many bytes the first character of `text` takes.
size_t CharacterSize(std::string_view text) {
    const auto isContinuation = [](unsigned char byte) { return byte >> 6 == 0b10; };
    // The leading one bits of the first byte give the length: none for ASCII, two for "Я" (0xD0
    // 0xAF). `text` must not be empty.
    const auto announced = static_cast<size_t>(std::countl_one(static_cast<unsigned char>(text[0])));
    // At least 1, or `Encode` would never end. A sequence that breaks off stops before the first
    // byte that doesn't continue it, and that byte starts the next character.
    size_t size = 1;
    while (size < std::min(announced, text.size()) && isContinuation(text[size]))
        ++size;
    return size;
}

char EncodeCharacter(std::string_view character) {
    if (static_cast<unsigned char>(character[0]) < FirstUpper)
        return character[0];
    const auto found = std::ranges::find(UpperHalf, character);
    // "А" is entry 64 and so becomes 0xC0.
    return found != UpperHalf.end() ? static_cast<char>(FirstUpper + (found - UpperHalf.begin())) : '?';
}

} // namespace

std::string Encode(std::string_view utf8) {
    std::string bytes;
    while (!utf8.empty()) {
        const size_t size = CharacterSize(utf8);
        bytes += EncodeCharacter(utf8.substr(0, size));
        utf8.remove_prefix(size);
    }
    return bytes;
}

std::string Decode(std::string_view bytes) {
    std::string utf8;
    // Must be unsigned: as a signed `char`, 0xC0 would be negative and pass for ASCII.
    for (const unsigned char byte : bytes) {
        if (byte < FirstUpper)
            utf8 += static_cast<char>(byte);
        else
            utf8 += UpperHalf[byte - FirstUpper];
    }
    return utf8;
}

} // namespace Drovik::Network::CodePage
