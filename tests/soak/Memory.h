#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Drovik::Soak {

/// Kilobytes that a process holds in memory (its VmRSS), or nothing once it has gone.
std::optional<int64_t> ResidentKilobytes(int process);

struct MemorySample {
    double Minute; ///< since the start
    int64_t Kilobytes;
};

/// What counts as flat: after the first minute, in which everything is loaded and caches fill, the least-squares line
/// through the samples rises by less than this share of their mean each minute.
constexpr double FlatGrowthPerMinute = 0.03;
constexpr double WarmUpMinutes = 1;

/// The slope of that line as a share of the mean, per minute; nothing with fewer than three samples after the warm-up.
std::optional<double> GrowthPerMinute(const std::vector<MemorySample>& samples);

} // namespace Drovik::Soak
