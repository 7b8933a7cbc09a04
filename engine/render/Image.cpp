/*
 * Turns image bytes into four-channel pixels and back, and shrinks images for mip levels. `Decode`
 * picks the reader by the first bytes, and the constructor checks the size before any pixels are
 * allocated. Failures are thrown, so a caller never gets a half-filled image.
 */
#include "engine/render/Image.h"

#include "engine/base/Error.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace Drovik::Engine {
namespace {

constexpr int Channels = 4;

/// The decoder knows more formats, and has been less careful with them.
bool IsPngOrJpeg(std::string_view bytes) {
    return bytes.starts_with("\x89PNG") || bytes.starts_with("\xFF\xD8");
}

} // namespace

Image::Image(glm::ivec2 size, Pixel fill) : Size(size) {
    // This comes before the multiplication below, where a negative side would turn into a huge
    // `size_t`.
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > MaxSide)
        throw Error("An image can't be {} by {} pixels", size.x, size.y);
    Pixels.assign(static_cast<size_t>(size.x) * size.y, fill);
}

Image Image::Decode(std::string_view bytes) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const auto length = static_cast<int>(std::min<size_t>(bytes.size(), INT_MAX));
    // The two signatures are ruled out first, so bytes that start with one never reach the TGA
    // reader.
    if (!IsPngOrJpeg(bytes) && IsTga(bytes))
        return DecodeTga(bytes);
    glm::ivec2 size;
    // This reads only the header, so a size over `MaxSide` throws in the constructor below before
    // the pixels are decoded.
    if (!IsPngOrJpeg(bytes) || !stbi_info_from_memory(data, length, &size.x, &size.y, nullptr))
        throw Error("Not a PNG, JPEG or TGA image");

    Image image(size);
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, length, &size.x, &size.y, nullptr, Channels), stbi_image_free);
    // The copy below trusts `image.Size`, so the size reported by the full decode must agree with
    // it.
    if (!pixels || size != image.Size)
        throw Error("The image is damaged");
    std::memcpy(&image.Pixels.front().x, pixels.get(), image.Pixels.size() * Channels);
    return image;
}

std::string Image::EncodePng() const {
    std::string bytes;
    const auto append = [](void* text, void* data, int size) {
        static_cast<std::string*>(text)->append(static_cast<const char*>(data), size);
    };
    if (!stbi_write_png_to_func(append, &bytes, Size.x, Size.y, Channels, Pixels.data(), Size.x * Channels))
        throw Error("Could not encode an image");
    return bytes;
}

Image Image::Halved() const {
    // An odd side loses its last row or column, as 5 becomes 2; a side of 1 stays 1, and only then
    // do the `std::min` clamps below matter.
    Image half(glm::max(Size / 2, 1));
    for (int y = 0; y < half.Size.y; ++y) {
        for (int x = 0; x < half.Size.x; ++x) {
            // Weighed by opacity, or the colour of clear pixels would seep into the edges of a cut-out.
            glm::uvec4 sum(0);
            for (int corner = 0; corner < 4; ++corner) {
                const glm::uvec4 pixel =
                    At(std::min(2 * x + corner % 2, Size.x - 1), std::min(2 * y + corner / 2, Size.y - 1));
                // The weight is opacity + 1, so four clear pixels still have a sum to divide by.
                sum += glm::uvec4(glm::uvec3(pixel), 1) * (pixel.a + 1);
            }
            // One pixel of (255, 0, 0, 255) among three of all zeros: the weights add up to 256 +
            // 3 = 259, red is (65280 + 129) / 259 = 252, and opacity is 259 / 4 - 1 = 63. Colour
            // rounds to nearest, opacity down.
            half.At(x, y) = {(glm::uvec3(sum) + sum.a / 2) / sum.a, sum.a / 4 - 1};
        }
    }
    return half;
}

} // namespace Drovik::Engine
