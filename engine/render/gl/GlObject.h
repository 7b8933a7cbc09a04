#pragma once

#include <epoxy/gl.h>

namespace Drovik::Engine {

/// Owns one OpenGL name. The functions are pointers that the loader fills in at their first call.
template <auto& Generate, auto& Delete>
class GlObject {
public:
    GlObject() { Generate(1, &m_Id); }
    ~GlObject() { Delete(1, &m_Id); }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    operator GLuint() const { return m_Id; }

private:
    GLuint m_Id = 0;
};

using GlBuffer = GlObject<glGenBuffers, glDeleteBuffers>;
using GlFramebuffer = GlObject<glGenFramebuffers, glDeleteFramebuffers>;
using GlRenderbuffer = GlObject<glGenRenderbuffers, glDeleteRenderbuffers>;
using GlTexture = GlObject<glGenTextures, glDeleteTextures>;
using GlVertexArray = GlObject<glGenVertexArrays, glDeleteVertexArrays>;

inline void GlSetEnabled(GLenum feature, bool enabled) {
    (enabled ? glEnable : glDisable)(feature);
}

/// A place in the bound buffer.
inline const void* GlOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

} // namespace Drovik::Engine
