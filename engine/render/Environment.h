#pragma once

#include "engine/render/Material.h"

namespace Drovik::Engine {

/// Grows with the distance from the camera, from nothing to all between `Start` and `End`. A murky medium such as
/// water also hides by its `Density` a share 1 - e^(-Density × distance) of what is nearer; the larger share shows.
struct LinearFog {
    bool Enabled = false;
    Color Tint{0.5f, 0.5f, 0.5f, 1};
    float Start = 0; ///< metres
    float End = 300;
    float Density = 0; ///< per metre
};

/// What surrounds everything in the scene. Main thread only.
struct Environment {
    static Environment& Current();

    Color Ambient{0.55f, 0.58f, 0.64f, 1};
    LinearFog Fog;
    /// Drawn behind everything, on a sphere around the camera; without one, the camera's background colour shows.
    std::shared_ptr<Material> Skybox;
    /// For the uniforms that a material has no value for.
    ShaderValues Globals;
};

} // namespace Drovik::Engine
