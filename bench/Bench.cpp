/*
 * Collects the benchmarks, runs those asked for and writes their figures to a JSON file. Static
 * Benchmark objects register their functions before main starts; main calls them, and they time
 * their work with the helpers here and hand results to the Report functions, which print each
 * figure and store it in a shared JSON object. That object is written once, after the last
 * benchmark.
 */
#include "bench/Bench.h"

#include "engine/async/Jobs.h"
#include "engine/async/Time.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/platform/Device.h"
#include "tests/harness/TestSandbox.h"

#include <malloc.h>

#include <ctime>
#include <map>

namespace Drovik::Bench {
namespace {

std::map<std::string_view, void (*)()>& Benchmarks() {
    // Built on first use, because Benchmark objects in other source files may be constructed
    // before this file's own statics. The map also makes the benchmarks run in order of name.
    static std::map<std::string_view, void (*)()> benchmarks;
    return benchmarks;
}

Json s_Figures = Json::object();

// A missed target is marked in the printed line only; it changes neither the stored value nor the
// exit code. A figure reported twice keeps its later value.
void Report(std::string_view figure, double value, std::string_view relation, double target, bool met) {
    fmt::print("{:<32} {:>10.3f}   {} {}{}\n", figure, value, relation, target, met ? "" : "   MISSED");
    std::fflush(stdout);
    s_Figures[std::string(figure)] = value;
}

double CpuSeconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

double ProcessSeconds() {
    return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

// Needs at least one value. For an even count it takes the upper of the two middle ones: of 1, 2,
// 3 and 4 it gives 3.
double MedianOf(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

} // namespace

double ThreadSeconds() {
    return CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

Benchmark::Benchmark(std::string_view name, void (*run)()) {
    // The map keeps a view of the name, so the text must outlive it, as a string literal does. A
    // name already present keeps its first function.
    Benchmarks().emplace(name, run);
}

void ReportAtMost(std::string_view figure, double value, double target) {
    Report(figure, value, "at most", target, value <= target);
}

void ReportAtLeast(std::string_view figure, double value, double target) {
    Report(figure, value, "at least", target, value >= target);
}

void ReportFigure(std::string_view figure, double value) {
    fmt::print("{:<32} {:>10.3f}\n", figure, value);
    std::fflush(stdout);
    s_Figures[std::string(figure)] = value;
}

Times Measure(const std::function<void()>& work) {
    const double wall = Engine::Time::SystemSource(), cpu = ProcessSeconds();
    work();
    // Processor time can exceed the clock's: four threads busy for one second give a Wall of about
    // 1 and a Cpu of about 4.
    return {Engine::Time::SystemSource() - wall, ProcessSeconds() - cpu};
}

namespace {

Times MedianOf(const std::vector<Times>& samples) {
    std::vector<double> walls, cpus;
    for (const Times& times : samples) {
        walls.push_back(times.Wall);
        cpus.push_back(times.Cpu);
    }
    // The two medians are taken separately, so they may come from different runs.
    return {MedianOf(std::move(walls)), MedianOf(std::move(cpus))};
}

} // namespace

Times MedianTimes(int runs, const std::function<void()>& work) {
    std::vector<Times> samples(runs);
    std::ranges::generate(samples, [&] { return Measure(work); });
    return MedianOf(samples);
}

std::pair<Times, Times> MedianTimesInTurn(int runs, const std::function<void()>& first,
                                          const std::function<void()>& second) {
    std::vector<Times> firsts, seconds;
    for (int run = 0; run < runs; ++run) {
        firsts.push_back(Measure(first));
        seconds.push_back(Measure(second));
    }
    return {MedianOf(firsts), MedianOf(seconds)};
}

Spread SpreadOf(std::vector<double> samples) {
    std::ranges::sort(samples);
    // Of 300 samples the p99 is the one at index 297, with two slower ones after it. With 100
    // samples or fewer it is the same as the worst. There must be at least one sample.
    return {samples[samples.size() / 2], samples[samples.size() * 99 / 100], samples.back()};
}

Spread MillisecondsSpread(int runs, const std::function<void()>& work) {
    std::vector<double> milliseconds(runs);
    std::ranges::generate(milliseconds, [&] { return Seconds(work) * 1000; });
    return SpreadOf(std::move(milliseconds));
}

void ReportSpreadAtMost(std::string_view figure, const Spread& spread, double medianTarget) {
    ReportAtMost(figure, spread.Median, medianTarget);
    ReportFigure(fmt::format("{}.p99", figure), spread.P99);
    ReportFigure(fmt::format("{}.worst", figure), spread.Worst);
}

// The old setting is read before the body replaces it. Nested objects undo their changes in
// reverse order, so each puts back what it found.
Parallelism::Parallelism(unsigned threads) : m_Before(Engine::Jobs::Parallelism()) {
    Engine::Jobs::SetParallelism(threads);
}

Parallelism::~Parallelism() {
    Engine::Jobs::SetParallelism(m_Before);
}

double Seconds(const std::function<void()>& work) {
    const double start = Engine::Time::SystemSource();
    work();
    return Engine::Time::SystemSource() - start;
}

double MedianSeconds(int runs, const std::function<void()>& work) {
    std::vector<double> times(runs);
    std::ranges::generate(times, [&] { return Seconds(work); });
    return MedianOf(std::move(times));
}

double ResidentMegabytes() {
    malloc_trim(0);
    return static_cast<double>(Engine::Device::UsedMemory()) / (1 << 20);
}

} // namespace Drovik::Bench

int main(int argc, char** argv) {
    using namespace Drovik;
    if (argc < 2) {
        fmt::print(stderr, "Usage: rovodi-bench RESULT.json [NAME...]\n");
        return 2;
    }
    // A copy of the program away from its build finds no content, and its figures would time a half-empty world.
    if (const Path content = Testing::ContentFolder(); !std::filesystem::is_directory(content / "resources")) {
        fmt::print(stderr, "rovodi-bench: no content at {}; run it where it was built\n", content.string());
        return 2;
    }
    bool allRan = true;
    for (const auto& [name, run] : Bench::Benchmarks()) {
        const std::span<char*> wanted(argv + 2, argv + argc);
        // Each argument after the result file is a prefix, so "client" picks client.city; with
        // none given, every benchmark runs.
        if (wanted.empty() ||
            std::ranges::any_of(wanted, [&](std::string_view prefix) { return name.starts_with(prefix); }))
            allRan &= Guard(run);
    }
    // Reached even when a Guard call returned false, so the figures gathered by then are still
    // written. Exit code 1 tells of such a failure, and 2 that nothing was run.
    Files::Write(argv[1], ToText(Bench::s_Figures, 2) + "\n");
    return allRan ? 0 : 1;
}
