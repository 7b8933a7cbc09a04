/*
 * Finds one sound in another by cross-correlation, computed through Fourier transforms so that
 * long recordings stay cheap. Both sounds are padded with zeros to a common power of two,
 * transformed, multiplied and transformed back, and the highest value gives the match. The
 * downsampling functions turn 16-bit samples into the floats that this takes.
 */
#include "Correlation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>

namespace Drovik::Testing {
namespace {

using Complex = std::complex<double>;

/// In place, for a power of two; `inverse` leaves the result unscaled.
void Fourier(std::vector<Complex>& values, bool inverse) {
    const size_t count = values.size();
    // Puts the values in bit-reversed order, with j as the mirror image of i: for 8 values, i = 1,
    // 2, 3 meets j = 4, 2, 6. Swapping only when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < count; ++i) {
        size_t bit = count >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(values[i], values[j]);
    }
    // Joins transforms of half the length into whole ones, from pairs upwards; this relies on the
    // order made above.
    for (size_t length = 2; length <= count; length <<= 1) {
        const double angle = 2 * std::numbers::pi / static_cast<double>(length) * (inverse ? 1 : -1);
        const Complex step(std::cos(angle), std::sin(angle));
        for (size_t start = 0; start < count; start += length) {
            Complex turn(1);
            for (size_t k = 0; k < length / 2; ++k, turn *= step) {
                const Complex even = values[start + k], odd = values[start + k + length / 2] * turn;
                values[start + k] = even + odd;
                values[start + k + length / 2] = even - odd;
            }
        }
    }
}

double Norm(std::span<const float> samples) {
    return std::sqrt(std::transform_reduce(samples.begin(), samples.end(), 0.0, std::plus(),
                                           [](float value) { return double(value) * value; }));
}

// Samples left over at the end are dropped: 7 samples with 2 channels and a factor of 3 give one
// value, from the first 6. Neither channels nor factor may be 0.
std::vector<float> Averaged(std::span<const int16_t> samples, size_t channels, size_t factor) {
    const size_t stretch = channels * factor;
    std::vector<float> result(samples.size() / stretch);
    for (size_t i = 0; i < result.size(); ++i) {
        const auto part = samples.subspan(i * stretch, stretch);
        result[i] = static_cast<float>(std::accumulate(part.begin(), part.end(), 0.0) / (stretch * INT16_MAX));
    }
    return result;
}

} // namespace

Match CrossCorrelate(std::span<const float> said, std::span<const float> heard) {
    const double norms = Norm(said) * Norm(heard);
    // Silence has a norm of 0, by which the peak would be divided below.
    if (said.empty() || heard.empty() || norms == 0)
        return {};
    // Room for both lengths keeps sums at different delays from wrapping onto each other: lengths
    // of 3 and 5 take 8.
    const size_t size = std::bit_ceil(said.size() + heard.size());
    std::vector<Complex> a(size), b(size);
    std::ranges::copy(said, a.begin());
    std::ranges::copy(heard, b.begin());
    Fourier(a, false);
    Fourier(b, false);
    // The conjugate makes this a correlation; a plain product would give a convolution.
    for (size_t i = 0; i < size; ++i)
        a[i] = std::conj(a[i]) * b[i];
    Fourier(a, true);
    // Index k holds the sum of said[n] * heard[n + k], for negative k from the top down.
    Match best;
    for (size_t k = 0; k < size; ++k) {
        // The absolute value lets a sound with its sign flipped match too. Dividing by the size
        // makes up for the unscaled inverse.
        const double peak = std::abs(a[k].real()) / static_cast<double>(size) / norms;
        if (peak > best.Peak)
            best = {peak, k < size / 2 ? static_cast<ptrdiff_t>(k) : static_cast<ptrdiff_t>(k) - ptrdiff_t(size)};
    }
    return best;
}

std::vector<float> MonoDownsampled(std::span<const int16_t> stereo, size_t factor) {
    return Averaged(stereo, 2, factor);
}

std::vector<float> Downsampled(std::span<const int16_t> mono, size_t factor) {
    return Averaged(mono, 1, factor);
}

} // namespace Drovik::Testing
