/*
 * Reads how much memory a process holds from Linux's /proc, and turns a series of such readings
 * into a rate of growth and the limit to hold it against. The functions share no state: the caller
 * gathers the samples.
 */
#include "Memory.h"

#include "engine/base/Numbers.h"
#include "engine/base/Text.h"

#include <fstream>

namespace Drovik::Soak {

std::optional<int64_t> ResidentKilobytes(int process) {
    // Read line by line: the files of /proc say that they are empty.
    std::ifstream status(fmt::format("/proc/{}/status", process));
    constexpr std::string_view Field = "VmRSS:";
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(Field)) // "VmRSS:    1234 kB"
            return ParseNumber<int64_t>(
                Text::Split(Text::Trim(std::string_view(line).substr(Field.size())), ' ').front());
    return std::nullopt; // gone, or a zombie, which has no memory of its own
}

std::optional<double> GrowthPerMinute(const std::vector<MemorySample>& samples) {
    std::vector<MemorySample> kept;
    std::ranges::copy_if(samples, std::back_inserter(kept),
                         [](const MemorySample& sample) { return sample.Minute >= WarmUpMinutes; });
    constexpr size_t FewestSamples = 3;
    if (kept.size() < FewestSamples)
        return std::nullopt;
    double meanMinute = 0, meanKilobytes = 0;
    for (const MemorySample& sample : kept) {
        meanMinute += sample.Minute / static_cast<double>(kept.size());
        meanKilobytes += static_cast<double>(sample.Kilobytes) / static_cast<double>(kept.size());
    }
    double covariance = 0, spread = 0;
    for (const MemorySample& sample : kept) {
        // Samples of 100, 110 and 120 kB at minutes 1, 2 and 3 have means of 2 and 110, a
        // covariance of 20 and a spread of 2: 10 kB a minute, or about 0.09 of the mean.
        covariance += (sample.Minute - meanMinute) * (static_cast<double>(sample.Kilobytes) - meanKilobytes);
        spread += (sample.Minute - meanMinute) * (sample.Minute - meanMinute);
    }
    // Samples that all fall on one minute have no spread, and no slope either.
    if (spread <= 0 || meanKilobytes <= 0)
        return std::nullopt;
    return covariance / spread / meanKilobytes;
}

double AllowedGrowthPerMinute(double lastMinute) {
    // At minute 2 the band allows 0.06 / 1 = 0.06; from minute 3 it is down to 0.03, and the flat
    // rate takes over. The inner maximum keeps the divisor from reaching zero or going negative
    // when a run ends within the warm-up.
    return std::max(FlatGrowthPerMinute, NoiseBand / std::max(lastMinute - WarmUpMinutes, 1.0));
}

} // namespace Drovik::Soak
