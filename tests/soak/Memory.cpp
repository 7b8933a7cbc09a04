#include "tests/soak/Memory.h"

#include "engine/base/Files.h"
#include "engine/base/Numbers.h"
#include "engine/base/Text.h"

namespace Drovik::Soak {

std::optional<int64_t> ResidentKilobytes(int process) {
    const Path status = fmt::format("/proc/{}/status", process);
    std::error_code missing;
    if (!std::filesystem::exists(status, missing))
        return std::nullopt;
    for (const std::string_view line : Text::Split(Files::Read(status), '\n')) {
        constexpr std::string_view Field = "VmRSS:";
        if (!line.starts_with(Field))
            continue;
        return ParseNumber<int64_t>(Text::Split(Text::Trim(line.substr(Field.size())), ' ').front()); // "123 kB"
    }
    return std::nullopt; // a zombie has no memory of its own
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
        covariance += (sample.Minute - meanMinute) * (static_cast<double>(sample.Kilobytes) - meanKilobytes);
        spread += (sample.Minute - meanMinute) * (sample.Minute - meanMinute);
    }
    if (spread <= 0 || meanKilobytes <= 0)
        return std::nullopt;
    return covariance / spread / meanKilobytes;
}

} // namespace Drovik::Soak
