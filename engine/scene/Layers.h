#pragma once

#include <cstdint>

namespace Drovik::Engine {

/// Every object is on one layer, 0..31. What the layers mean is the game's business.
constexpr int LayerCount = 32;

using LayerMask = uint32_t;
constexpr LayerMask AllLayers = ~LayerMask{0};

template <class... Layer>
constexpr LayerMask MaskOf(Layer... layers) {
    return (LayerMask{0} | ... | (LayerMask{1} << (static_cast<unsigned>(layers) % LayerCount)));
}

} // namespace Drovik::Engine
