/*
 * Keeps a framebuffer with colours and depths, and a second one into which multisampled colours
 * are resolved. Drawing starts with the preparation, which settles the size and samples that
 * reading the result relies on.
 */
#include "engine/render/gl/RenderTarget.h"

namespace Drovik::Engine {

GLuint RenderTarget::Prepare(glm::ivec2 size, int samples) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // One sample counts as none. The clamped number is what gets compared, so asking for 8 where
    // the device has 4 doesn't rebuild the buffers each time.
    samples = samples > 1 ? std::min(samples, maxSamples) : 0;
    if (size == m_Size && samples == m_Samples)
        return m_Drawn;

    m_Size = size;
    m_Samples = samples;
    const auto attach = [&](GLuint framebuffer, GLenum place, GLuint buffer, GLenum format, int count) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, format, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, place, GL_RENDERBUFFER, buffer);
    };
    attach(m_Drawn, GL_COLOR_ATTACHMENT0, m_Colors, GL_RGBA8, samples);
    attach(m_Drawn, GL_DEPTH_ATTACHMENT, m_Depths, GL_DEPTH_COMPONENT24, samples);
    if (samples > 0)
        attach(m_Resolved, GL_COLOR_ATTACHMENT0, m_ResolvedColors, GL_RGBA8, 0);
    // The last framebuffer attached to is still bound, which may be the resolved one, and the
    // early return binds none. The caller has to bind what it gets.
    return m_Drawn;
}

void RenderTarget::BindResult() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Drawn);
    if (m_Samples == 0)
        return;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Resolved);
    // Resolving samples needs equal rectangles and matching colour formats on both sides.
    glBlitFramebuffer(0, 0, m_Size.x, m_Size.y, 0, 0, m_Size.x, m_Size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Resolved);
}

} // namespace Drovik::Engine
