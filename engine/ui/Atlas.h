#pragma once

#include "engine/render/gl/GlObject.h"
#include "engine/ui/Bitmap.h"

#include <optional>
#include <unordered_map>

namespace Drovik::Engine::Ui {

/// One texture that bitmaps are packed into, row by row, so that a whole document is one draw. Nothing leaves it until
/// it is full and cleared. Not for use outside this folder.
class Atlas {
public:
    static constexpr int Side = 2048;

    Atlas();

    GLuint Texture() const { return m_Texture; }
    /// Where the bitmap's top left is, in pixels, having uploaded it if need be; nothing if there is no room.
    std::optional<glm::ivec2> Place(const Bitmap& bitmap);
    void Clear();

private:
    void Upload(const Bitmap& bitmap, glm::ivec2 corner) const;

    GlTexture m_Texture;
    std::unordered_map<uint32_t, glm::ivec2> m_Places; ///< by the bitmap's id
    glm::ivec2 m_Next{0};
    int m_RowHeight = 0;
};

} // namespace Drovik::Engine::Ui
