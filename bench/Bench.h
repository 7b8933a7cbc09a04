#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace Drovik::Bench {

/// A static `Benchmark` adds its function to the program.
struct Benchmark {
    Benchmark(std::string_view name, void (*run)());
};

void ReportAtMost(std::string_view figure, double value, double target);
void ReportAtLeast(std::string_view figure, double value, double target);
/// A figure that is shown beside others to explain them, and has no target of its own.
void ReportFigure(std::string_view figure, double value);

/// Seconds that one call takes.
double Seconds(const std::function<void()>& work);
/// Seconds that the calling thread has run, which other programs on a busy machine don't add to.
double ThreadSeconds();
/// The median of several calls, which a busy machine disturbs less than their mean.
double MedianSeconds(int runs, const std::function<void()>& work);

/// Seconds on the clock and seconds that the process's threads ran, summed, which more cores can't make fewer.
struct Times {
    double Wall = 0, Cpu = 0;

    Times operator-(const Times& other) const { return {Wall - other.Wall, Cpu - other.Cpu}; }
    Times operator/(const Times& other) const { return {Wall / other.Wall, Cpu / other.Cpu}; }
};
Times Measure(const std::function<void()>& work);
/// The median of each over several calls.
Times MedianTimes(int runs, const std::function<void()>& work);
/// The same for two rivals, which take turns so that a change in the machine's load falls on both.
std::pair<Times, Times> MedianTimesInTurn(int runs, const std::function<void()>& first,
                                          const std::function<void()>& second);

/// What a player feels of many frames: the usual one, and the hitches.
struct Spread {
    double Median = 0, P99 = 0, Worst = 0;
};
Spread SpreadOf(std::vector<double> samples);
/// Of the milliseconds that each of several calls takes.
Spread MillisecondsSpread(int runs, const std::function<void()>& work);
/// Reports `NAME.p99` and `NAME.worst` beside the median, which alone meets the target.
void ReportSpreadAtMost(std::string_view figure, const Spread& spread, double medianTarget);

/// How many threads share the loops of the engine's systems while it lives; the setting before comes back after.
class Parallelism {
public:
    explicit Parallelism(unsigned threads);
    ~Parallelism();
    Parallelism(const Parallelism&) = delete;
    Parallelism& operator=(const Parallelism&) = delete;

private:
    unsigned m_Before;
};

/// Of this process, now. Memory that the allocator holds unused is given back first.
double ResidentMegabytes();

} // namespace Drovik::Bench
