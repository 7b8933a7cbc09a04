/*
 * Draws textured rectangles into an image on the CPU. `Draw` carries a rectangle's corners through
 * the matrix and then the projection to find the pixels that it may cover, and takes each pixel's
 * centre back through the inverse to a place in the source. It samples one mip level there and
 * blends the result over the pixel. The matrix, its stack and the projection last from one draw to
 * the next, so set them before the `Draw` that they are for.
 */
#include "engine/render/RenderTexture.h"

#include "engine/math/Scalar.h"
#include "engine/render/Texture.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace Drovik::Engine {
namespace {

using Pixel = Image::Pixel;

Color ToColor(Pixel pixel) {
    return Color(pixel) / 255.f;
}

// Clamps first, as a byte can't hold what lies outside 0..1, and rounds so that a pixel taken
// through `ToColor` and back keeps its value.
Pixel ToPixel(const Color& color) {
    return Pixel(glm::round(glm::clamp(color, 0.f, 1.f) * 255.f));
}

/// Bilinear, clamped at the edges; `uv` is in texture coordinates.
Color Sample(const Image& image, Vector2 uv) {
    // Texel centres lie at halves, hence the half subtracted: in an image 4 wide, u = 0.5 gives
    // 1.5, so base 1 and weight 0.5, an even blend of texels 1 and 2.
    const Vector2 texel = uv * Vector2(image.Size) - 0.5f, base = glm::floor(texel), weight = texel - base;
    const auto at = [&](int dx, int dy) {
        const glm::ivec2 place = glm::clamp(glm::ivec2(base) + glm::ivec2(dx, dy), glm::ivec2(0), image.Size - 1);
        return ToColor(image.At(place.x, place.y));
    };
    const Color top = glm::mix(at(0, 0), at(1, 0), weight.x), bottom = glm::mix(at(0, 1), at(1, 1), weight.x);
    return glm::mix(top, bottom, weight.y);
}

/// Straight opacity over straight opacity.
Color BlendOver(const Color& source, const Color& target) {
    // Half opacity over half opacity gives 0.5 + 0.5 * 0.5 = 0.75, of which the source's colour
    // has a share of 0.5 / 0.75, two thirds.
    const float alpha = source.a + target.a * (1 - source.a);
    // Both are clear, and the division below would be by zero.
    if (alpha <= 0)
        return {};
    const Vector3 rgb = (Vector3(source) * source.a + Vector3(target) * target.a * (1 - source.a)) / alpha;
    return {rgb, alpha};
}

/// The level whose texels are about as big as a pixel, for a source that `texelsPerPixel` of level 0 fall on.
size_t LevelFor(const Texture& texture, float texelsPerPixel) {
    // The lower bound of 1 keeps an enlarged texture at level 0. Rounding down prefers the sharper
    // level: 5 texels a pixel give 2.3, so level 2.
    const float level = std::floor(std::log2(std::max(texelsPerPixel, 1.f)));
    return std::min(static_cast<size_t>(level), texture.Levels().size() - 1);
}

bool IsFinite(const glm::mat3& matrix) {
    for (int column = 0; column < 3; ++column) {
        if (!Math::IsFinite(matrix[column]))
            return false;
    }
    return true;
}

} // namespace

RenderTexture::RenderTexture(glm::ivec2 size) : m_Pixels(size) {}

void RenderTexture::Clear(const Color& color) {
    std::ranges::fill(m_Pixels.Pixels, ToPixel(color));
}

void RenderTexture::LoadPixelProjection(const Vector2& size) {
    m_Projection = glm::mat3(1);
    // A size that is zero, negative or not finite leaves the identity, so that drawing coordinates
    // are pixels. A picture 256 wide with a `size` of 128 gets a scale of 2.
    if (size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y)) {
        m_Projection[0][0] = static_cast<float>(Size().x) / size.x;
        m_Projection[1][1] = static_cast<float>(Size().y) / size.y;
    }
}

void RenderTexture::PopMatrix() {
    if (!m_Stack.empty()) {
        m_Matrix = m_Stack.back();
        m_Stack.pop_back();
    }
}

void RenderTexture::Draw(const Texture& texture, const Rect& source, const Rect& destination, const Color& color) {
    const glm::mat3 toPixels = m_Projection * m_Matrix;
    const Vector2 extent = destination.Max - destination.Min;
    // Written as `!(… > 0)`, the test also catches NaN. Below, the matrix is inverted and the
    // extent divided by, so neither may be degenerate.
    if (!IsFinite(toPixels) || std::abs(glm::determinant(toPixels)) < 1e-12f || !(std::abs(extent.x) > 0) ||
        !(std::abs(extent.y) > 0) || !std::isfinite(extent.x) || !std::isfinite(extent.y))
        return;
    const glm::mat3 toDestination = glm::inverse(toPixels);

    Vector2 low(Math::Infinity), high(-Math::Infinity);
    // A turn can bring any of the four corners outermost, so two wouldn't do.
    for (const Vector2& corner : {destination.Min, destination.Max, Vector2(destination.Min.x, destination.Max.y),
                                  Vector2(destination.Max.x, destination.Min.y)}) {
        const Vector2 pixel(toPixels * Vector3(corner, 1));
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    // Cuts the range to the picture. A rectangle wholly outside leaves `last` below `first`, and
    // the loops don't run.
    const glm::ivec2 first = glm::max(glm::ivec2(glm::floor(low)), glm::ivec2(0));
    const glm::ivec2 last = glm::min(glm::ivec2(glm::ceil(high)), Size()) - 1;

    // How far the source moves for a step of one pixel, in texels of level 0: it chooses the mip level.
    const Vector2 sourceExtent = source.Max - source.Min, texels = Vector2(texture.Size());
    // A whole texture 256 wide drawn 64 pixels wide moves by 1 / 64 * 256 = 4 texels a pixel,
    // which is level 2.
    const Vector2 stepX = Vector2(toDestination[0]) / extent * sourceExtent * texels;
    const Vector2 stepY = Vector2(toDestination[1]) / extent * sourceExtent * texels;
    const Image& level = texture.Levels()[LevelFor(texture, std::max(glm::length(stepX), glm::length(stepY)))];

    for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x) {
            const Vector2 place(toDestination * Vector3(x + 0.5f, y + 0.5f, 1));
            // The extent keeps its sign, so a backward rectangle mirrors: from 10 to 0, a pixel
            // centre at 2.5 lies at -7.5 / -10 = 0.75.
            const Vector2 along = (place - destination.Min) / extent;
            // The pixel range is a box around the rectangle, and a turned one doesn't fill it.
            if (along.x < 0 || along.x > 1 || along.y < 0 || along.y > 1)
                continue;
            const Color texel = Sample(level, source.Min + along * sourceExtent) * color;
            Pixel& target = m_Pixels.At(x, y);
            target = ToPixel(BlendOver(texel, ToColor(target)));
        }
    }
}

std::shared_ptr<Texture> RenderTexture::ToTexture() const {
    // The texture gets a copy of the pixels, so later drawing doesn't change it.
    return std::make_shared<Texture>(m_Pixels, Sampling{.Repeat = false});
}

glm::mat3 TurnAbout(const Vector2& center, float degrees) {
    const float radians = glm::radians(degrees), cosine = std::cos(radians), sine = std::sin(radians);
    glm::mat3 turn(1);
    turn[0] = {cosine, sine, 0};
    turn[1] = {-sine, cosine, 0};
    glm::mat3 to(1), back(1);
    to[2] = {center, 1};
    back[2] = {-center, 1};
    // Applied from right to left: the centre goes to the origin, the turn follows, then the way
    // back. By 90 degrees about (5, 5), (6, 5) becomes (1, 0), (0, 1) and at last (5, 6).
    return to * turn * back;
}

} // namespace Drovik::Engine
