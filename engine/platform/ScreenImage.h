#pragma once

#include "engine/math/Vector.h"
#include "engine/platform/GlProgram.h"

#include <cstdint>

namespace Drovik::Engine {

/// A picture from memory, laid over the window pixel for pixel. Its clear areas cost nothing to draw, which matters
/// without a graphics card: during play most of the page is clear.
class ScreenImage {
public:
    ScreenImage();
    ~ScreenImage();

    /// Premultiplied BGRA, top row first, `stride` pixels from one row to the next.
    void Upload(const uint32_t* pixels, glm::ivec2 size, int stride);
    /// `topLeft` is in window pixels, y down.
    void Draw(glm::ivec2 topLeft = {0, 0}) const;

private:
    GlProgram m_Program;
    unsigned m_Texture = 0;
    unsigned m_Buffer = 0;
    unsigned m_VertexArray = 0;
    glm::ivec2 m_Size{0, 0};
    int m_VertexCount = 0;
};

} // namespace Drovik::Engine
