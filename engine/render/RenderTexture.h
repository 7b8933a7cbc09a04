#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Image.h"

#include <glm/mat3x3.hpp>

#include <memory>
#include <vector>

namespace Drovik::Engine {

class Texture;

/// An axis-aligned rectangle. `Min` may lie beyond `Max` on an axis, which then runs backwards.
struct Rect {
    Vector2 Min;
    Vector2 Max;
};

/// A picture drawn by code: textured rectangles blended over one another, on the CPU, then made a texture. Small
/// pictures only (plates, labels); any thread, one at a time.
class RenderTexture final {
public:
    /// Transparent black. Throws unless both sides are 1..`Image::MaxSide`.
    explicit RenderTexture(glm::ivec2 size);

    glm::ivec2 Size() const { return m_Pixels.Size; }
    const Image& Pixels() const { return m_Pixels; }
    void Clear(const Color& color = {});

    /// Drawing coordinates from 0 to `size`, y down from the top row, span the whole picture. At first they are its
    /// pixels.
    void LoadPixelProjection(const Vector2& size);
    /// The transform applied to what is drawn, before the projection; identity at first.
    const glm::mat3& Matrix() const { return m_Matrix; }
    void MultiplyMatrix(const glm::mat3& matrix) { m_Matrix = m_Matrix * matrix; }
    void PushMatrix() { m_Stack.push_back(m_Matrix); }
    /// Does nothing past the last push.
    void PopMatrix();

    /// Draws the part `source` of `texture` (texture coordinates, y down from its top row) into `destination` (drawing
    /// coordinates), each texel multiplied by `color` and blended over what is there by its opacity.
    void Draw(const Texture& texture, const Rect& source, const Rect& destination, const Color& color = Color(1));

    /// The picture with its mip levels, not repeating.
    std::shared_ptr<Texture> ToTexture() const;

private:
    Image m_Pixels;
    glm::mat3 m_Projection{1};
    glm::mat3 m_Matrix{1};
    std::vector<glm::mat3> m_Stack;
};

/// A turn by `degrees` (clockwise on the picture, whose y runs down) about `center`, for `MultiplyMatrix`.
glm::mat3 TurnAbout(const Vector2& center, float degrees);

} // namespace Drovik::Engine
