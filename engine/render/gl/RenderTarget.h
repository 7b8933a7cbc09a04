#pragma once

#include "engine/math/Vector.h"
#include "engine/render/gl/GlObject.h"

namespace Drovik::Engine {

/// Colours and depths to draw into.
class RenderTarget {
public:
    /// Makes room anew if either has changed, and returns the framebuffer.
    GLuint Prepare(glm::ivec2 size, int samples);
    /// Binds the finished picture, one sample a pixel, for reading.
    void BindResult();

private:
    glm::ivec2 m_Size{0, 0};
    int m_Samples = 0;
    GlFramebuffer m_Drawn;
    GlRenderbuffer m_Colors;
    GlRenderbuffer m_Depths;
    GlFramebuffer m_Resolved; ///< only with multisampling
    GlRenderbuffer m_ResolvedColors;
};

} // namespace Drovik::Engine
