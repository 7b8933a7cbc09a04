#pragma once

#include "engine/base/Files.h"
#include "engine/math/Vector.h"
#include "engine/render/GpuResource.h"

#include <vector>

namespace Drovik::Engine::Ui {

/// Pixels for an element to show, and an asset type. It can be made on any thread.
struct Bitmap final : GpuResource {
    static constexpr int MaxSide = 2040;

    /// Clear. Each side is brought into 1..`MaxSide`.
    explicit Bitmap(glm::ivec2 size);

    /// PNG, JPEG or SVG. A larger picture is scaled down.
    static std::shared_ptr<Bitmap> Decode(const Path& file);

    /// How far `Blur` spreads a pixel, in pixels.
    static int BlurReach(float deviation);
    /// Softens it about as a Gaussian of that deviation would, in pixels; beyond its edges is taken as clear.
    void Blur(float deviation);

    const glm::ivec2 Size;
    std::vector<uint32_t> Pixels; ///< premultiplied BGRA, top row first
};

} // namespace Drovik::Engine::Ui
