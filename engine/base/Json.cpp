/*
 * Checks the nesting of raw text before parsing it, and looks up members with uniform errors.
 * FindMember is the base: Member turns its null into an Error, and ArrayMember and ObjectMember
 * add a check of the type.
 */
#include "engine/base/Json.h"

namespace Drovik {
namespace {

/// Copying and printing a tree recurse, so its depth must be known before it is built.
void CheckDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Brackets inside strings don't count, and a backslash skips the next character so that an
        // escaped quote doesn't end the string. {"a]":[1]} goes through the depths 1, 2, 1, 0.
        if (c == '"')
            inString = !inString;
        else if (inString)
            i += c == '\\';
        else if (c == ']' || c == '}')
            --depth;
        else if ((c == '[' || c == '{') && ++depth > MaxJsonDepth)
            throw Error("JSON is nested more than {} deep", MaxJsonDepth);
    }
}

} // namespace

Json ParseJson(std::string_view text) {
    CheckDepth(text);
    return Json::parse(text);
}

std::string ToText(const Json& json, int indent) {
    // Invalid UTF-8 is written as the replacement character, where the default handler would
    // throw.
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

const Json* FindMember(const Json& object, std::string_view key) {
    if (!object.is_object())
        return nullptr;
    for (const auto& [name, value] : object.get_ref<const Json::object_t&>()) {
        // An explicit null counts as missing, so Member throws for it too. The pointer leads into
        // the object's own tree and is good only as long as that value stays there.
        if (name == key)
            return value.is_null() ? nullptr : &value;
    }
    return nullptr;
}

const Json& Member(const Json& object, std::string_view key) {
    const Json* value = FindMember(object, key);
    if (!value)
        throw Error("Missing \"{}\"", key);
    return *value;
}

const Json& ArrayMember(const Json& object, std::string_view key) {
    const Json& value = Member(object, key);
    if (!value.is_array())
        throw Error("\"{}\" is not an array", key);
    return value;
}

const Json& ObjectMember(const Json& object, std::string_view key) {
    const Json& value = Member(object, key);
    if (!value.is_object())
        throw Error("\"{}\" is not an object", key);
    return value;
}

std::string AsText(const Json& value) {
    // A string comes back without quotes or escapes, and anything else as JSON.
    return value.is_string() ? value.get<std::string>() : ToText(value);
}

} // namespace Drovik
