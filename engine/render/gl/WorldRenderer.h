#pragma once

#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/ShadowMap.h"

namespace Drovik::Engine {

class Light;

/// Makes pictures of the scene in one forward pass: shadows, then solid surfaces, the sky and transparent surfaces.
/// It needs the window's context, and leaves the depth test, culling and blending off.
class WorldRenderer {
public:
    WorldRenderer();

    void DrawToWindow(const Viewer& viewer);
    Image DrawToImage(Viewer viewer);
    void DrawToCube(Viewer viewer, const Texture& cube);

private:
    void Draw(const Viewer& viewer, GLuint framebuffer, glm::ivec2 size);
    /// Finds what the view and the shadows draw, and brings its shapes up to date. Returns the number of cascades; 0
    /// if there are no shadows.
    int FindVisible(const Viewer& viewer, const Light* sun, const PassUniforms& uniforms);
    /// Does before any pass draws, side by side on the job pool, what the shapes to be drawn need.
    void MakeShapes(std::span<MeshRenderer* const> casters);
    void SortVisible(const Viewer& viewer);
    void DrawSky(const Viewer& viewer);

    Painter m_Painter;
    RenderTarget m_Target;
    std::optional<ShadowMap> m_Shadows;
    LocalLights m_Lights;
    std::vector<MeshRenderer*> m_Visible;
    std::vector<MeshRenderer*> m_Reshaping; ///< of those drawn this frame, those whose shape has work to do
    DrawList m_Solid;
    DrawList m_Blended;
    Mesh m_SkySphere;
    GlFramebuffer m_CubeFaces; ///< draws into one face of a cube at a time
    GlRenderbuffer m_CubeDepths;
};

} // namespace Drovik::Engine
