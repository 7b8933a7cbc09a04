#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Drovik::Sandbox {

/// The colour 0xRRGGBB.
inline Color Rgb(uint32_t hex, float opacity = 1) {
    return {Vector3(hex >> 16 & 255, hex >> 8 & 255, hex & 255) / 255.f, opacity};
}

/// Darker below 1, lighter above.
inline Color Shade(const Color& color, float factor) {
    return {glm::min(Vector3(color) * factor, 1.f), color.a};
}

/// A picture to paint on. Places are fractions of its size, from the top left.
class Canvas {
public:
    Canvas(int width, int height, const Color& background);

    void Fill(const Vector2& min, const Vector2& max, const Color& color);
    /// A round spot, `radius` being a fraction of the width. It covers what is there with its opacity.
    void Spot(const Vector2& center, float radius, const Color& color);
    std::string ToPng() const;
    /// Run-length encoded, bottom row first.
    std::string ToTga() const;

private:
    glm::ivec2 m_Size;
    std::vector<glm::u8vec4> m_Pixels;
};

} // namespace Drovik::Sandbox
