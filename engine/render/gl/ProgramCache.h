#pragma once

#include "engine/platform/GlProgram.h"
#include "engine/render/Material.h"
#include "engine/render/gl/ResourceCache.h"
#include "engine/render/gl/ShaderLibrary.h"

#include <map>

namespace Drovik::Engine {

constexpr int ShadowMapUnit = 0;

/// What chooses a shader's variant, besides the material.
struct PassTraits {
    int Cascades = 0;
    int Lights = 0;
    bool IsSky = false;
    bool IsDepthOnly = false;

    auto operator<=>(const PassTraits&) const = default;
};

/// One compiled variant of a shader.
class Program {
public:
    Program(const ShaderSource& source, std::string_view defines);

    /// Makes it current, with the material's values.
    void Use(const Material& material, ResourceCache& resources) const;
    void SetLights(std::span<const LightUniforms> lights) const;

private:
    struct Uniform {
        std::string Name;
        GLint Location = 0;
        GLenum Type = 0;
        GLint Count = 0;
        GLint Unit = 0; ///< of a sampler
    };

    GlProgram m_Program;
    std::vector<Uniform> m_Numbers;
    std::vector<Uniform> m_Samplers;
    GLint m_Lights = -1;
};

/// Compiles each variant when it is first needed.
class ProgramCache {
public:
    /// Null for one that doesn't compile, which is logged once.
    const Program* Find(const Material& material, const PassTraits& traits);

private:
    std::map<std::tuple<const Shader*, uint32_t, PassTraits>, std::unique_ptr<Program>> m_Programs;
};

} // namespace Drovik::Engine
