#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Drovik {

/// Drops the fraction. Values beyond the type's range give its nearest end, and NaN gives 0.
template <std::integral Integer = int>
constexpr Integer TruncateTo(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value != value)
        return 0;
    if (value <= static_cast<double>(Limits::min()))
        return Limits::min();
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    return static_cast<Integer>(value);
}

/// The nearest integer, halves going to the even one; limits as `TruncateTo`.
template <std::integral Integer = int>
Integer RoundTo(double value) {
    return TruncateTo<Integer>(std::nearbyint(value));
}

template <std::integral Integer = int>
Integer FloorTo(double value) {
    return TruncateTo<Integer>(std::floor(value));
}

template <std::integral Integer = int>
Integer CeilTo(double value) {
    return TruncateTo<Integer>(std::ceil(value));
}

/// The finite number that the whole text spells, in any locale; nothing if it spells none or the type can't hold it.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end || !std::isfinite(static_cast<double>(value)))
        return std::nullopt;
    return value;
}

/// A number as scripts get it: seven significant digits, no locale, no needless fraction.
std::string FormatNumber(float value);

} // namespace Drovik
