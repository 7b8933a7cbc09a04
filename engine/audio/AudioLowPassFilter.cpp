#include "engine/audio/AudioLowPassFilter.h"

#include <algorithm>
#include <cmath>

namespace Drovik::Engine {
namespace {

constexpr float ReferenceFrequency = 5000; ///< Hz, at which the device's filter sets its gain

} // namespace

// As a first-order filter would pass the reference: 1 / √(1 + (f / cutoff)²). NaN and 0 silence the highs.
float AudioLowPassFilter::HighGain() const {
    if (!(CutoffFrequency > 0))
        return 0;
    const float ratio = ReferenceFrequency / CutoffFrequency;
    return std::clamp(1 / std::sqrt(1 + ratio * ratio), 0.f, 1.f);
}

} // namespace Drovik::Engine
