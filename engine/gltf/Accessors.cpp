#include "engine/gltf/Accessors.h"

#include "engine/base/Numbers.h"

#include <cstring>

namespace Drovik::Engine::Gltf {
namespace {

/// Up to here a float holds every whole number.
constexpr size_t MaxElements = size_t{1} << 24;

struct ComponentType {
    size_t Size;
    float (*Decode)(const char* bytes, bool normalized);
};

template <class T>
float DecodeAs(const char* bytes, bool normalized) {
    T stored;
    std::memcpy(&stored, bytes, sizeof stored);
    const auto value = static_cast<float>(stored);
    if (!std::isfinite(value))
        throw Error("An accessor holds a number that is not finite");
    const bool scaled = normalized && std::is_integral_v<T>;
    return scaled ? std::max(value / static_cast<float>(std::numeric_limits<T>::max()), -1.f) : value;
}

template <class T>
constexpr ComponentType Component{sizeof(T), DecodeAs<T>};

ComponentType ComponentOf(int type) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return Component<int8_t>;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Component<uint8_t>;
    case TINYGLTF_COMPONENT_TYPE_SHORT: return Component<int16_t>;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Component<uint16_t>;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Component<uint32_t>;
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return Component<float>;
    default: throw Error("Unknown component type {}", type);
    }
}

uint32_t CheckedIndex(float index, size_t count) {
    if (index < 0 || index >= static_cast<float>(count))
        throw Error("Index {} is beyond the {} elements", index, count);
    return TruncateTo<uint32_t>(index);
}

} // namespace

std::vector<uint32_t> Accessors::ReadIndices(int index, size_t vertexCount) {
    const std::vector<float> numbers = Read<float>(index);
    std::vector<uint32_t> indices(numbers.size());
    std::ranges::transform(numbers, indices.begin(), [=](float number) { return CheckedIndex(number, vertexCount); });
    return indices;
}

std::string Accessors::CopyView(int index) {
    const std::string_view bytes = View(index);
    Spend(bytes.size());
    return std::string(bytes);
}

void Accessors::Spend(size_t bytes) {
    if (bytes > m_Budget)
        throw Error("The file holds too much data");
    m_Budget -= bytes;
}

size_t Accessors::Reserve(int index, size_t elementSize) {
    const size_t count = At(m_File.accessors, index, "accessor").count;
    if (count > MaxElements)
        throw Error("Accessor {} is too long", index);
    Spend(count * elementSize);
    return count;
}

void Accessors::Fill(int index, float* elements, size_t width) const {
    const tinygltf::Accessor& accessor = m_File.accessors[index];
    const ComponentType component = ComponentOf(accessor.componentType);
    const auto storedWidth = static_cast<size_t>(tinygltf::GetNumComponentsInType(accessor.type));
    if (storedWidth > width)
        throw Error("Accessor {} is of the wrong type", index);

    const size_t size = storedWidth * component.Size;
    const auto decode = [&](size_t element, const char* bytes) {
        for (size_t i = 0; i < storedWidth; ++i)
            elements[element * width + i] = component.Decode(bytes + i * component.Size, accessor.normalized);
    };

    if (accessor.bufferView >= 0) {
        const size_t stride = std::max(size, At(m_File.bufferViews, accessor.bufferView, "buffer view").byteStride);
        const char* first = Locate(accessor.bufferView, accessor.byteOffset, accessor.count, size, stride);
        for (size_t i = 0; i < accessor.count; ++i)
            decode(i, first + i * stride);
    }
    if (const auto& sparse = accessor.sparse; sparse.isSparse) {
        const auto count = std::min(static_cast<size_t>(sparse.count), accessor.count);
        const ComponentType key = ComponentOf(sparse.indices.componentType);
        const char* keys = Locate(sparse.indices.bufferView, sparse.indices.byteOffset, count, key.Size, key.Size);
        const char* values = Locate(sparse.values.bufferView, sparse.values.byteOffset, count, size, size);
        for (size_t i = 0; i < count; ++i)
            decode(CheckedIndex(key.Decode(keys + i * key.Size, false), accessor.count), values + i * size);
    }
}

std::string_view Accessors::View(int index) const {
    const tinygltf::BufferView& view = At(m_File.bufferViews, index, "buffer view");
    const std::vector<unsigned char>& buffer = At(m_File.buffers, view.buffer, "buffer").data;
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
        throw Error("Buffer view {} is outside its buffer", index);
    return {reinterpret_cast<const char*>(buffer.data()) + view.byteOffset, view.byteLength};
}

const char* Accessors::Locate(int view, size_t offset, size_t count, size_t size, size_t stride) const {
    const std::string_view bytes = View(view);
    const size_t length = count == 0 ? 0 : (count - 1) * stride + size;
    if (offset > bytes.size() || length > bytes.size() - offset)
        throw Error("An accessor is outside buffer view {}", view);
    return bytes.data() + offset;
}

} // namespace Drovik::Engine::Gltf
