#pragma once

#include "engine/render/Shader.h"
#include "engine/render/ShaderValues.h"

#include <set>

namespace Drovik::Engine {

enum class SurfaceKind { Opaque, Cutout, Transparent };

/// A shader and the values for it. Renderers share one by `shared_ptr`, and a change shows on all of them. It can be
/// made on any thread.
class Material final : public ShaderValues {
public:
    explicit Material(const Shader& shader = Shader::Standard);

    /// One that can be changed on its own; the textures are shared.
    std::shared_ptr<Material> Copy() const;

    const Shader& GetShader() const { return *m_Shader; }
    /// Never used twice.
    uint32_t Id() const { return m_Id; }

    Color MainColor() const { return GetVector("_Color"); }
    void SetMainColor(const Color& color) { SetVector("_Color", color); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    /// A vector of the scale and then the offset that the main texture's coordinates get, for shaders that declare it.
    static constexpr std::string_view MainTextureScaleAndOffset = "_MainTex_ST";
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    bool HasKeyword(std::string_view keyword) const { return m_Keywords.contains(keyword); }
    void SetKeyword(std::string_view keyword, bool enabled);

    SurfaceKind Surface() const { return m_Surface; }
    /// Also sets the render queue: 2000, 2450 or 3000.
    void SetSurface(SurfaceKind surface);

    /// "_Cull" names the side that isn't drawn: 0 neither, 2 the back, as at first.
    bool IsTwoSided() const { return GetFloat("_Cull") == 0; }

    std::string Name;
    /// Lower ones are drawn first, but transparent surfaces always after the rest. The last digit is only a label.
    int RenderQueue = 0;

private:
    const Shader* m_Shader;
    std::set<std::string, std::less<>> m_Keywords;
    SurfaceKind m_Surface = SurfaceKind::Opaque;
    uint32_t m_Id;
};

} // namespace Drovik::Engine
