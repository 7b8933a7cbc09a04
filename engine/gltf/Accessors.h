#pragma once

#include "engine/base/Error.h"
#include "engine/math/Vector.h"

#include <tiny_gltf.h>

#include <vector>

/// The loader's own; not for use outside this folder.
namespace Drovik::Engine::Gltf {

template <class T>
const T& At(const std::vector<T>& items, int index, std::string_view kind) {
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        throw Error("There is no {} {}", kind, index);
    return items[index];
}

/// Reads a file's binary data with every range checked. A small file can name the same bytes many times over, so
/// all reads draw on one budget.
class Accessors {
public:
    explicit Accessors(const tinygltf::Model& file) : m_File(file) {}

    /// `T` is made of floats. If the file's elements are shorter, `blank` supplies the rest.
    template <class T>
    std::vector<T> Read(int index, const T& blank = T(0)) {
        std::vector<T> elements(Reserve(index, sizeof(T)), blank);
        Fill(index, reinterpret_cast<float*>(elements.data()), sizeof(T) / sizeof(float));
        return elements;
    }

    /// Whole numbers, each checked to be below `vertexCount`.
    std::vector<uint32_t> ReadIndices(int index, size_t vertexCount);
    std::string CopyView(int index);
    void Spend(size_t bytes);

private:
    size_t Reserve(int index, size_t elementSize);
    void Fill(int index, float* elements, size_t width) const;
    std::string_view View(int index) const;
    /// The first of `count` elements, all of which lie inside the view.
    const char* Locate(int view, size_t offset, size_t count, size_t size, size_t stride) const;

    const tinygltf::Model& m_File;
    size_t m_Budget = size_t{256} << 20; ///< bytes
};

} // namespace Drovik::Engine::Gltf
