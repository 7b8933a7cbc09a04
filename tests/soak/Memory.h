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
/// through the samples rises by less than this share of their mean each minute, or, over a short run, by less than
/// `NoiseBand` in all: a client's memory swings by that much as vehicles of one kind and another come and go.
constexpr double FlatGrowthPerMinute = 0.03;
constexpr double NoiseBand = 0.06;
constexpr double WarmUpMinutes = 1;

/// The slope of that line as a share of the mean, per minute; nothing with fewer than three samples after the warm-up.
std::optional<double> GrowthPerMinute(const std::vector<MemorySample>& samples);
/// The most that counts as flat, for samples that reach this many minutes into the run.
double AllowedGrowthPerMinute(double lastMinute);

} // namespace Drovik::Soak
