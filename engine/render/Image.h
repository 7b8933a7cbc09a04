#pragma once

#include <glm/gtc/type_precision.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Drovik::Engine {

/// Pixels in memory: sRGB with straight opacity, top row first. Safe on any thread.
struct Image {
    using Pixel = glm::u8vec4;

    static constexpr int MaxSide = 8192;

    /// Throws unless both sides are 1..`MaxSide`.
    explicit Image(glm::ivec2 size, Pixel fill = {});

    /// From a PNG, JPEG or TGA file's bytes. Throws if they are bad.
    static Image Decode(std::string_view bytes);
    /// Of a TGA file only its true-colour and grey kinds, plain or run-length encoded, are read.
    static bool IsTga(std::string_view bytes);
    static Image DecodeTga(std::string_view bytes);
    std::string EncodePng() const;

    Pixel& At(int x, int y) { return Pixels.at(static_cast<size_t>(y) * Size.x + x); }
    Pixel At(int x, int y) const { return Pixels.at(static_cast<size_t>(y) * Size.x + x); }

    /// The next mip level.
    Image Halved() const;

    glm::ivec2 Size;
    std::vector<Pixel> Pixels;
};

} // namespace Drovik::Engine
