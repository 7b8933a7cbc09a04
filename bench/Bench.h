#pragma once

#include <functional>
#include <string_view>

namespace Drovik::Bench {

/// A static `Benchmark` adds its function to the program.
struct Benchmark {
    Benchmark(std::string_view name, void (*run)());
};

void ReportAtMost(std::string_view figure, double value, double target);
void ReportAtLeast(std::string_view figure, double value, double target);

/// Seconds that one call takes.
double Seconds(const std::function<void()>& work);
/// The median of several calls, which a busy machine disturbs less than their mean.
double MedianSeconds(int runs, const std::function<void()>& work);

/// Of this process, now. Memory that the allocator holds unused is given back first.
double ResidentMegabytes();

} // namespace Drovik::Bench
