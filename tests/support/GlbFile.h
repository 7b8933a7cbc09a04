#pragma once

#include "engine/base/Json.h"

#include <vector>

namespace Drovik::Testing {

/// Puts a binary glTF file together by hand, faults and all.
struct GlbFile {
    static constexpr int Byte = 5121, Short = 5122, UnsignedShort = 5123, Float = 5126;

    Json Root{{"asset", {{"version", "2.0"}}}};
    std::string Binary;

    /// Adds a buffer view of the values and returns its index.
    template <class T>
    size_t AddView(const std::vector<T>& values) {
        const size_t size = values.size() * sizeof(T);
        Root["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", Binary.size()}, {"byteLength", size}});
        Binary.append(reinterpret_cast<const char*>(values.data()), size).append(-size % 4, '\0');
        return Root["bufferViews"].size() - 1;
    }

    /// Adds an accessor of `count` elements with a view of its own and returns its index.
    template <class T>
    size_t AddAccessor(std::string_view type, int componentType, size_t count, const std::vector<T>& values) {
        const size_t view = AddView(values);
        Root["accessors"].push_back(
            {{"bufferView", view}, {"type", type}, {"componentType", componentType}, {"count", count}});
        return Root["accessors"].size() - 1;
    }

    void Set(std::string_view key, std::string_view json) { Root[key] = ParseJson(json); }

    std::string Bytes() const {
        const auto word = [](size_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
        Json root = Root;
        if (!Binary.empty() && !root.contains("buffers"))
            root["buffers"].push_back({{"byteLength", Binary.size()}});
        std::string text = ToText(root);
        text.append(-text.size() % 4, ' ');
        std::string chunks = word(text.size()) + "JSON" + text;
        if (!Binary.empty())
            chunks += word(Binary.size()) + std::string("BIN", 4) + Binary;
        return "glTF" + word(2) + word(12 + chunks.size()) + chunks;
    }
};

} // namespace Drovik::Testing
