#pragma once

#include "engine/math/Vector.h"

#include <string_view>
#include <vector>

namespace Drovik::Engine {

/// Two pieces of GLSL ES 3.00, which the renderer completes. gl/ShaderLibrary.cpp has what they can use: the vertex,
/// the camera, `Lit`, `Fogged` and the rest. A uniform that they declare gets the value of its name from the material,
/// else from the environment's globals.
struct ShaderSource {
    std::string_view Name;
    /// Empty, or defines `void Displace(inout vec3 position, inout vec3 normal)`, which works in world space.
    std::string_view VertexStage;
    /// Defines `vec4 Shade()`: linear light, which may exceed 1, and opacity.
    std::string_view FragmentStage;
    /// Each is defined as a macro while a material has it enabled.
    std::vector<std::string_view> Keywords;
    /// For each, such as "_Name", `HAS_Name` is defined while a material has that texture. A missing one reads as
    /// white.
    std::vector<std::string_view> OptionalTextures;
    /// What a new material starts with.
    std::vector<std::pair<std::string_view, Vector4>> Defaults;
};

/// How a surface is drawn. Define one as a static constant: from then on it can be found by name, on any thread.
class Shader {
public:
    explicit Shader(ShaderSource source);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    /// Throws if there is none of that name.
    static const Shader& Find(std::string_view name);

    /// "Standard", lit and fogged: "_Color" times "_MainTex" times the vertex's tint. With the keyword "_EMISSION" it
    /// adds "_EmissionColor" times "_EmissionMap". Both textures are read where "_MainTex_ST" (scale x and y, then
    /// offset x and y; at first 1, 1, 0, 0) takes the mesh's coordinates; with "_REFLECTIONS" it mirrors the sun and
    /// "_SkyboxCubemap" by
    /// "_Smoothness"; with "_UNLIT" it ignores the light. A cut-out surface ends at the opacity "_Cutoff".
    static const Shader Standard;
    /// "Vegetation": the same, swaying in the `WindZone` by "_Sway" (metres a metre up in 1 m/s, at first 0.012).
    static const Shader Vegetation;

    const ShaderSource& Source() const { return m_Source; }

private:
    ShaderSource m_Source;
};

} // namespace Drovik::Engine
