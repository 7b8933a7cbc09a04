#pragma once

namespace Drovik::Engine {

/// What the picture may cost. A change holds from the next frame; a value out of range counts as the nearest one in
/// range. Main thread only.
struct Quality {
    static Quality& Current();

    float RenderScale = 1; ///< of the window's size
    int Samples = 0;       ///< multisampling; 0 is off
    /// Light beyond white rolls off instead of being cut off, for cameras with post-processing.
    bool Hdr = false;
    float ShadowDistance = 100; ///< metres; 0 is no shadows
    int ShadowCascades = 1;     ///< 1..4
    float LodBias = 1;          ///< scales the screen heights that choose a level of detail
    int TextureLimit = 0;       ///< how many of a texture's largest mip levels are left out
    /// Once the textures on the device fill it, further ones lose another level. In megabytes.
    int TextureBudget = 256;
    bool AnisotropicFiltering = false;
};

} // namespace Drovik::Engine
