#include "bench/Bench.h"

#include "engine/async/Time.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/platform/Device.h"

#include <malloc.h>

#include <map>

namespace Drovik::Bench {
namespace {

std::map<std::string_view, void (*)()>& Benchmarks() {
    static std::map<std::string_view, void (*)()> benchmarks;
    return benchmarks;
}

Json s_Figures = Json::object();

void Report(std::string_view figure, double value, std::string_view relation, double target, bool met) {
    fmt::print("{:<32} {:>10.3f}   {} {}{}\n", figure, value, relation, target, met ? "" : "   MISSED");
    std::fflush(stdout);
    s_Figures[std::string(figure)] = value;
}

} // namespace

Benchmark::Benchmark(std::string_view name, void (*run)()) {
    Benchmarks().emplace(name, run);
}

void ReportAtMost(std::string_view figure, double value, double target) {
    Report(figure, value, "at most", target, value <= target);
}

void ReportAtLeast(std::string_view figure, double value, double target) {
    Report(figure, value, "at least", target, value >= target);
}

double Seconds(const std::function<void()>& work) {
    const double start = Engine::Time::SystemSource();
    work();
    return Engine::Time::SystemSource() - start;
}

double MedianSeconds(int runs, const std::function<void()>& work) {
    std::vector<double> times(runs);
    std::ranges::generate(times, [&] { return Seconds(work); });
    std::ranges::sort(times);
    return times[times.size() / 2];
}

double ResidentMegabytes() {
    malloc_trim(0);
    return static_cast<double>(Engine::Device::UsedMemory()) / (1 << 20);
}

} // namespace Drovik::Bench

int main(int argc, char** argv) {
    using namespace Drovik;
    if (argc < 2) {
        fmt::print(stderr, "Usage: rovodi-bench RESULT.json [NAME]\n");
        return 2;
    }
    bool allRan = true;
    for (const auto& [name, run] : Bench::Benchmarks()) {
        if (argc < 3 || name.starts_with(argv[2]))
            allRan &= Guard(run);
    }
    Files::Write(argv[1], ToText(Bench::s_Figures, 2) + "\n");
    return allRan ? 0 : 1;
}
