#pragma once

#include "engine/base/Files.h"
#include "engine/render/GpuResource.h"
#include "engine/render/Image.h"

#include <span>

namespace Drovik::Engine {

enum class Wrap : uint8_t { Repeat, Clamp, Mirror };

/// How an image drawn smaller than it is reads: the nearest pixel or a blend, from one mip level or a blend of two, or
/// none of the levels. `Auto` blends as the quality settings allow, or takes the nearest if the image isn't smooth.
enum class Minify : uint8_t {
    Auto,
    Nearest,
    Linear,
    NearestOfNearestLevel,
    LinearOfNearestLevel,
    NearestOfTwoLevels,
    LinearOfTwoLevels
};

struct Sampling {
    bool Repeat = true;                                ///< else clamped, unless the wraps say otherwise
    bool Smooth = true;                                ///< blends pixels when drawn larger
    Wrap Across = Repeat ? Wrap::Repeat : Wrap::Clamp; ///< along u
    Wrap Down = Across;                                ///< along v
    Minify Smaller = Minify::Auto;
};

/// An image for shaders, and an asset type. It can be made on any thread, and goes to the graphics device when it is
/// first drawn.
class Texture final : public GpuResource {
public:
    /// Makes the mip levels.
    explicit Texture(Image image, Sampling sampling = {});
    /// Six faces for `Camera::RenderToCube`, which exist on the device only.
    static std::shared_ptr<Texture> CreateCube(int side);

    static std::shared_ptr<Texture> Decode(const Path& file);

    glm::ivec2 Size() const { return m_Levels.front().Size; }
    /// The whole image, then its halves down to one pixel.
    std::span<const Image> Levels() const { return m_Levels; }
    Sampling GetSampling() const { return m_Sampling; }
    bool IsCube() const { return m_IsCube; }

private:
    std::vector<Image> m_Levels;
    Sampling m_Sampling;
    bool m_IsCube = false;
};

} // namespace Drovik::Engine
