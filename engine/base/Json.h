#pragma once

#include "engine/base/Error.h"
#include "engine/base/Numbers.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>

namespace Drovik {

/// A JSON tree that keeps the order of its members. Read outside data with the functions below: the tree's own
/// `operator[]` and `get` check neither presence nor range.
using Json = nlohmann::ordered_json;

constexpr int MaxJsonDepth = 64;

/// Throws on bad syntax and on nesting beyond `MaxJsonDepth`.
Json ParseJson(std::string_view text);

/// On one line unless `indent` is given. Bytes that aren't UTF-8 become U+FFFD.
std::string ToText(const Json& json, int indent = -1);

/// The member, or null if it is missing or JSON null, or `object` is no object.
const Json* FindMember(const Json& object, std::string_view key);

/// These throw if the member is missing or of another kind.
const Json& Member(const Json& object, std::string_view key);
const Json& ArrayMember(const Json& object, std::string_view key);
const Json& ObjectMember(const Json& object, std::string_view key);

/// A string's characters; any other value's JSON text.
std::string AsText(const Json& value);

/// Converts a value, or throws if it is of another kind or out of range. A fraction read as an integer is rounded.
/// Other types join in with a `from_json` overload.
template <class T>
T As(const Json& value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(As<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        const double number = value.get<double>();
        if (!(number >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
              number <= static_cast<double>(std::numeric_limits<T>::max())))
            throw Error("{} is out of range", number);
        if constexpr (std::is_integral_v<T>)
            return RoundTo<T>(number);
        else
            return static_cast<T>(number);
    } else {
        return value.get<T>();
    }
}

/// A required member; the error names the key.
template <class T>
T Read(const Json& object, std::string_view key) {
    const Json& value = Member(object, key);
    try {
        return As<T>(value);
    } catch (const std::exception& error) {
        throw Error("Bad \"{}\": {}", key, error.what());
    }
}

/// An optional member. One that is there but of the wrong kind is still an error.
template <class T>
T Read(const Json& object, std::string_view key, T fallback) {
    return FindMember(object, key) ? Read<T>(object, key) : std::move(fallback);
}

} // namespace Drovik
