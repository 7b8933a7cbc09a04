#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Drovik::Testing {

/// How well a sound is found in another, wherever it starts there.
struct Match {
    /// The peak of their cross-correlation over the product of their norms: 1 for the same sound at any delay and any
    /// loudness, near 0 for unrelated ones; 0 if either is silent.
    double Peak = 0;
    /// Samples by which the second lags the first at the peak.
    ptrdiff_t Lag = 0;
};

/// Compares `said` with `heard`, both at one rate, by their cross-correlation over every delay.
Match CrossCorrelate(std::span<const float> said, std::span<const float> heard);

/// Every `factor`th sample of the mean of both channels of interleaved stereo, averaged over the stretch it stands for.
std::vector<float> MonoDownsampled(std::span<const int16_t> stereo, size_t factor);
/// The same of bare mono samples.
std::vector<float> Downsampled(std::span<const int16_t> mono, size_t factor);

} // namespace Drovik::Testing
