#pragma once

#include "engine/render/Viewer.h"
#include "engine/render/gl/ShaderLibrary.h"

namespace Drovik::Engine {

/// The point and spot lights of one picture, and which of them reach what.
class LocalLights {
public:
    /// A bit for each light; the nearest to the eye is the lowest.
    using Set = uint32_t;

    static constexpr int MaxPerSurface = 8;

    /// Takes the nearest ones whose light is in view.
    void Gather(const Viewer& viewer);
    Set Reaching(const Bounds& bounds) const;

    /// How many lights the shader for this set has room for. There are few sizes, since each is a variant to compile.
    static int SlotsFor(Set set);
    std::array<LightUniforms, MaxPerSurface> UniformsOf(Set set) const;

private:
    struct Entry {
        Vector3 Center; ///< of a sphere around all that it lights
        float Radius = 0;
        float Distance = 0; ///< from the eye
        LightUniforms Uniforms;
    };

    std::vector<Entry> m_Lights;
};

} // namespace Drovik::Engine
