#pragma once

#include "engine/base/Json.h"

#include <span>

namespace Drovik::Sandbox {

/// The container of a binary glTF file: its JSON and its one buffer.
class GlbWriter {
public:
    Json Document = {{"asset", {{"version", "2.0"}}}};

    /// Appends to one of the document's arrays, and returns the index.
    int Append(const char* array, Json element);

    /// Each returns the new view's or accessor's index. An element has `width` numbers.
    int AddView(std::string_view bytes);
    int AddAccessor(std::span<const float> numbers, int width);
    int AddAccessor(std::span<const uint8_t> numbers, int width);
    int AddAccessor(std::span<const uint32_t> numbers, int width);
    /// With the "min" and "max" that positions and key times must have.
    int AddBoundedAccessor(std::span<const float> numbers, int width);

    std::string Finish();

private:
    template <class Number>
    int AddAccessor(std::span<const Number> numbers, int width, int componentType);

    std::string m_Buffer;
};

} // namespace Drovik::Sandbox
