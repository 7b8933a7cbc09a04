/*
 * Puts a picture from memory into a texture and lays it over the default framebuffer. Upload fills
 * the texture and, from the same pixels, builds triangles over the tiles that hold something; Draw
 * replays those triangles, so the two share the texture, its size and the vertex count. Before the
 * first Upload the count is zero and Draw shows nothing. The GL context must be current
 * throughout, in the destructor too.
 */
#include "engine/platform/ScreenImage.h"

#include "engine/platform/Screen.h"

#include <epoxy/gl.h>

#include <vector>

namespace Drovik::Engine {
namespace {

// Corners come in picture pixels, y down. On a screen 720 high, y = 0 gives 0 * 2 - 1 = -1 and y =
// 720 gives 1; the factor -1 then flips them, so row 0 lands on the top edge.
constexpr std::string_view VertexSource = R"(#version 300 es
layout(location = 0) in vec2 pixel;
uniform vec2 topLeft, imageSize, screenSize;
out vec2 uv;
void main() {
    uv = pixel / imageSize;
    gl_Position = vec4(((topLeft + pixel) / screenSize * 2.0 - 1.0) * vec2(1, -1), 0, 1);
})";

// The bytes lie as B, G, R, A but are uploaded as GL_RGBA, so red and blue are swapped back here.
constexpr std::string_view FragmentSource = R"(#version 300 es
precision highp float;
uniform sampler2D image;
in vec2 uv;
out vec4 color;
void main() { color = texture(image, uv).bgra; })";

constexpr int TileSize = 32;

bool IsClear(const uint32_t* pixels, int stride, glm::ivec2 from, glm::ivec2 to) {
    uint32_t any = 0;
    for (int y = from.y; y < to.y && any == 0; ++y) {
        for (int x = from.x; x < to.x; ++x)
            any |= pixels[static_cast<size_t>(y) * stride + x];
    }
    return any == 0;
}

/// Two triangles for each run of tiles that show something.
std::vector<Vector2> CoverVisibleTiles(const uint32_t* pixels, glm::ivec2 size, int stride) {
    std::vector<Vector2> corners;
    for (int top = 0; top < size.y; top += TileSize) {
        const int bottom = std::min(size.y, top + TileSize);
        // A run ends at a clear tile or the edge, and the step skips that clear tile. With a width
        // of 100 and only tile 32 to 64 clear, the runs are 0 to 32 and 64 to 100.
        for (int left = 0, right; left < size.x; left = right + TileSize) {
            for (right = left; right < size.x;) {
                const int next = std::min(size.x, right + TileSize);
                if (IsClear(pixels, stride, {right, top}, {next, bottom}))
                    break;
                right = next;
            }
            if (right > left)
                corners.insert(
                    corners.end(),
                    {{left, top}, {right, top}, {left, bottom}, {left, bottom}, {right, top}, {right, bottom}});
        }
    }
    return corners;
}

} // namespace

ScreenImage::ScreenImage() : m_Program(VertexSource, FragmentSource) {
    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glTexParameteri(GL_TEXTURE_2D, filter, GL_NEAREST);

    glGenVertexArrays(1, &m_VertexArray);
    glGenBuffers(1, &m_Buffer);
    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    glEnableVertexAttribArray(0);
    // Records m_Buffer in the vertex array, so Draw needn't bind the buffer.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
}

ScreenImage::~ScreenImage() {
    glDeleteVertexArrays(1, &m_VertexArray);
    glDeleteBuffers(1, &m_Buffer);
    glDeleteTextures(1, &m_Texture);
}

void ScreenImage::Upload(const uint32_t* pixels, glm::ivec2 size, int stride) {
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    if (std::exchange(m_Size, size) != size)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Counted in pixels, this skips the padding between rows. It is context state, so it goes back
    // to 0 for later uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, stride);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);

    const std::vector<Vector2> corners = CoverVisibleTiles(pixels, size, stride);
    m_VertexCount = static_cast<int>(corners.size());
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(corners) * sizeof(Vector2), corners.data(), GL_DYNAMIC_DRAW);
}

void ScreenImage::Draw(glm::ivec2 topLeft) const {
    const glm::ivec2 screen = Screen::Size();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    // The flipped y makes these triangles clockwise on the screen, which culling would take for
    // back faces by default.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colors are already multiplied by alpha. A zero pixel leaves the screen as it was, so
    // skipping clear tiles doesn't change the result.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    glUseProgram(m_Program.Id());
    for (const auto& [name, value] : {std::pair("topLeft", topLeft), {"imageSize", m_Size}, {"screenSize", screen}})
        glUniform2f(glGetUniformLocation(m_Program.Id(), name), float(value.x), float(value.y));
    glActiveTexture(GL_TEXTURE0);
    // A sampler left on this unit would override the texture's own filters.
    glBindSampler(0, 0);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    glBindVertexArray(m_VertexArray);
    glDrawArrays(GL_TRIANGLES, 0, m_VertexCount);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

} // namespace Drovik::Engine
