#pragma once

#include "engine/assets/Asset.h"
#include "engine/base/Text.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace Drovik::Engine {

/// Values for shaders' uniforms, by the uniforms' names. One that was never set reads as zero or null.
class ShaderValues {
public:
    void SetFloat(std::string_view name, float value) { SetFloats(name, {&value, 1}); }
    /// Also for a colour, which a shader gets as it stands.
    void SetVector(std::string_view name, const Vector4& value) { SetVectors(name, {&value, 1}); }
    void SetFloats(std::string_view name, std::span<const float> values);
    void SetVectors(std::string_view name, std::span<const Vector4> values);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    /// Reads as null until it has loaded.
    void SetTexture(std::string_view name, Asset<Texture> texture);

    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    Vector4 GetVector(std::string_view name) const;
    std::span<const float> GetFloats(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

private:
    StringMap<std::vector<float>> m_Numbers;
    StringMap<std::variant<std::shared_ptr<Texture>, Asset<Texture>>> m_Textures;
};

} // namespace Drovik::Engine
