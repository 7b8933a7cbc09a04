/*
 * Keeps uniform values by name, numbers in one map and textures in another. Floats, vectors and
 * arrays are all stored as a flat run of floats, and setting a name again replaces its run.
 */
#include "engine/render/ShaderValues.h"

namespace Drovik::Engine {

void ShaderValues::SetFloats(std::string_view name, std::span<const float> values) {
    m_Numbers[std::string(name)].assign(values.begin(), values.end());
}

void ShaderValues::SetVectors(std::string_view name, std::span<const Vector4> values) {
    // Counts in floats, four to a vector: two vectors are stored as eight numbers.
    SetFloats(name, {reinterpret_cast<const float*>(values.data()), values.size() * 4});
}

void ShaderValues::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    m_Textures[std::string(name)] = std::move(texture);
}

void ShaderValues::SetTexture(std::string_view name, Asset<Texture> texture) {
    m_Textures[std::string(name)] = std::move(texture);
}

Vector4 ShaderValues::GetVector(std::string_view name) const {
    const std::span<const float> numbers = GetFloats(name);
    Vector4 vector;
    // Reads the first four numbers at most, so an array gives its first vector.
    std::copy_n(numbers.begin(), std::min<size_t>(numbers.size(), 4), &vector.x);
    return vector;
}

std::span<const float> ShaderValues::GetFloats(std::string_view name) const {
    const auto found = m_Numbers.find(name);
    // The span views the stored numbers, so setting that name again can invalidate it.
    return found == m_Numbers.end() ? std::span<const float>() : found->second;
}

std::shared_ptr<Texture> ShaderValues::GetTexture(std::string_view name) const {
    const auto found = m_Textures.find(name);
    if (found == m_Textures.end())
        return nullptr;
    const auto* asset = std::get_if<Asset<Texture>>(&found->second);
    return asset ? asset->Share() : std::get<std::shared_ptr<Texture>>(found->second);
}

} // namespace Drovik::Engine
