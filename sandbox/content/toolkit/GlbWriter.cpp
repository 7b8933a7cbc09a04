/*
 * Packs numbers into one binary buffer while a JSON document gathers the records that point into
 * it, then joins both into the bytes of a GLB file. An accessor goes through the private template
 * to AddView, which grows the buffer, and both register themselves through Append. The returned
 * indices are positions in the document's arrays, so entries must keep their places. Finish comes
 * last and only once, since it adds the buffer's own record to the document.
 */
#include "sandbox/content/toolkit/GlbWriter.h"

#include "sandbox/content/toolkit/Bytes.h"

namespace Drovik::Sandbox {
namespace {

constexpr int UnsignedByte = 5121, UnsignedInt = 5125, Float = 5126;

void Align(std::string& bytes, char padding) {
    // The negation wraps around as an unsigned number, so the remainder is the distance to the
    // next multiple of 4: 5 bytes get 3 more, 8 get none.
    bytes.append(-bytes.size() % 4, padding);
}

std::string Chunk(std::string_view type, std::string_view bytes) {
    return BytesOf(static_cast<uint32_t>(bytes.size())).append(type).append(bytes);
}

} // namespace

int GlbWriter::Append(const char* array, Json element) {
    Json& elements = Document[array];
    elements.push_back(std::move(element));
    return static_cast<int>(elements.size()) - 1;
}

int GlbWriter::AddView(std::string_view bytes) {
    const size_t offset = m_Buffer.size();
    // The padding isn't counted in the view's length, but it makes the next view start at a
    // multiple of 4, which float and 32-bit accessors need.
    Align(m_Buffer.append(bytes), '\0');
    return Append("bufferViews", {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes.size()}});
}

template <class Number>
int GlbWriter::AddAccessor(std::span<const Number> numbers, int width, int componentType) {
    const int view = AddView({reinterpret_cast<const char*>(numbers.data()), numbers.size_bytes()});
    const std::string type = width == 1 ? "SCALAR" : width == 16 ? "MAT4" : fmt::format("VEC{}", width);
    // The size should be a multiple of `width`: 12 floats of width 3 are 4 elements.
    return Append(
        "accessors",
        {{"bufferView", view}, {"componentType", componentType}, {"count", numbers.size() / width}, {"type", type}});
}

int GlbWriter::AddAccessor(std::span<const float> numbers, int width) {
    return AddAccessor(numbers, width, Float);
}

int GlbWriter::AddAccessor(std::span<const uint8_t> numbers, int width) {
    return AddAccessor(numbers, width, UnsignedByte);
}

int GlbWriter::AddAccessor(std::span<const uint32_t> numbers, int width) {
    return AddAccessor(numbers, width, UnsignedInt);
}

int GlbWriter::AddBoundedAccessor(std::span<const float> numbers, int width) {
    // Starts from the first element, so there must be at least one.
    std::vector<float> min(numbers.begin(), numbers.begin() + width), max = min;
    for (size_t i = 0; i < numbers.size(); ++i) {
        min[i % width] = std::min(min[i % width], numbers[i]);
        max[i % width] = std::max(max[i % width], numbers[i]);
    }
    const int index = AddAccessor(numbers, width);
    Document["accessors"][index].update({{"min", min}, {"max", max}});
    return index;
}

std::string GlbWriter::Finish() {
    constexpr uint32_t Version = 2, HeaderSize = 12;
    // glTF allows no buffer of zero length, so without views both the record and the BIN chunk are
    // left out. The record must be in place before the document becomes text.
    if (!m_Buffer.empty())
        Append("buffers", {{"byteLength", m_Buffer.size()}});
    std::string text = ToText(Document);
    Align(text, ' ');
    // The explicit length keeps the zero byte that ends the chunk's type.
    const std::string chunks = Chunk("JSON", text) + (m_Buffer.empty() ? "" : Chunk({"BIN\0", 4}, m_Buffer));
    // The length in the header counts the header's own 12 bytes too.
    return "glTF" + BytesOf(Version, HeaderSize + static_cast<uint32_t>(chunks.size())) + chunks;
}

} // namespace Drovik::Sandbox
