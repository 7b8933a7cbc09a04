/*
 * Paints rectangles and round spots into a buffer of 8-bit RGBA pixels and encodes it with
 * stb_image_write. Rows lie from the top down, pixel (x, y) being at y * width + x, and both ways
 * of painting clip to the picture. Fill replaces what is there, opacity included, while Spot
 * blends with it, so the order of calls matters.
 */
#include "sandbox/content/toolkit/Canvas.h"

#include <stb_image_write.h>

namespace Drovik::Sandbox {

Canvas::Canvas(int width, int height, const Color& background) : m_Size(width, height), m_Pixels(width * height) {
    Fill({0, 0}, {1, 1}, background);
}

void Canvas::Fill(const Vector2& min, const Vector2& max, const Color& color) {
    const auto pixelAt = [&](const Vector2& place) {
        // Rounding to pixel edges lets areas that share a fraction meet without gap or overlap: at
        // a width of 10, one ending at 0.33 stops before pixel 3 and the next starts on it.
        return glm::ivec2(glm::round(glm::clamp(place, 0.f, 1.f) * Vector2(m_Size)));
    };
    const glm::ivec2 first = pixelAt(min), end = pixelAt(max);
    const glm::u8vec4 pixel(glm::round(glm::clamp(color, 0.f, 1.f) * 255.f));
    for (int y = first.y; y < end.y; ++y)
        std::fill_n(m_Pixels.begin() + y * m_Size.x + first.x, end.x - first.x, pixel);
}

void Canvas::Spot(const Vector2& center, float radius, const Color& color) {
    const Vector2 middle = center * Vector2(m_Size);
    // Measured by the width on both axes, so that a spot stays round on a picture that is not
    // square.
    const float reach = radius * static_cast<float>(m_Size.x);
    const glm::ivec2 first = glm::max(glm::ivec2(glm::floor(middle - reach)), 0);
    const glm::ivec2 end = glm::min(glm::ivec2(glm::ceil(middle + reach)), m_Size);
    const Color over = glm::clamp(color, 0.f, 1.f);
    for (int y = first.y; y < end.y; ++y) {
        for (int x = first.x; x < end.x; ++x) {
            if (Math::Distance(Vector2(x, y) + 0.5f, middle) > reach)
                continue;
            glm::u8vec4& pixel = m_Pixels[y * m_Size.x + x];
            const Color below = Color(pixel) / 255.f;
            const float opacity = over.a + below.a * (1 - over.a);
            // Colours are not premultiplied, so the new one weighs by its share of the resulting
            // opacity: at 0.5 it weighs 0.5 over an opaque pixel, but 1 over a clear one, whose
            // hidden colour must not show. The test avoids 0 / 0 when both are clear.
            const Vector3 mixed = glm::mix(Vector3(below), Vector3(over), opacity > 0 ? over.a / opacity : 0);
            pixel = glm::u8vec4(glm::round(Color(mixed, opacity) * 255.f));
        }
    }
}

std::string Canvas::ToPng() const {
    std::string file;
    const auto append = [](void* target, void* bytes, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(bytes), size);
    };
    stbi_write_png_to_func(append, &file, m_Size.x, m_Size.y, 4, m_Pixels.data(), 0);
    return file;
}

std::string Canvas::ToTga() const {
    std::string file;
    const auto append = [](void* target, void* bytes, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(bytes), size);
    };
    stbi_write_tga_to_func(append, &file, m_Size.x, m_Size.y, 4, m_Pixels.data());
    return file;
}

} // namespace Drovik::Sandbox
