#include "engine/async/Jobs.h"

#include <gmock/gmock.h>

#include <chrono>
#include <mutex>
#include <set>
#include <thread>

namespace Drovik::Engine {
namespace {

TEST(JobsSettings, ParseOnlyWholeCountsInRange) {
    const std::pair<std::string_view, std::optional<unsigned>> cases[] = {
        {"0", 0},
        {"1", 1},
        {"4", 4},
        {"256", 256},
        {"257", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
        {"four", std::nullopt},
        {"4 ", std::nullopt},
        {"2.5", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& [text, threads] : cases)
        EXPECT_EQ(Jobs::ParseParallelism(text), threads) << '"' << text << '"';
}

/// The threads that take part in a loop of twice as many batches as `together`. Each batch waits until `together` have
/// begun, so that a thread which stood by would show by holding the loop up until it gives up.
std::set<std::thread::id> ThreadsOfALoop(size_t together) {
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<size_t> inside = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    Jobs::ParallelFor(together * 2, 1, [&](size_t, size_t) {
        {
            const std::scoped_lock lock(mutex);
            threads.insert(std::this_thread::get_id());
        }
        ++inside;
        while (inside < together && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
    });
    return threads;
}

TEST(JobsSettings, ALoopUsesAsManyThreadsAsTheParallelismAndTheCallerAlone) {
    const unsigned beyondWorkers = std::thread::hardware_concurrency() + 1;
    for (const unsigned parallelism : {1u, 3u, beyondWorkers}) {
        Jobs::SetParallelism(parallelism);
        EXPECT_EQ(Jobs::Parallelism(), parallelism);
        const auto threads = ThreadsOfALoop(parallelism);
        EXPECT_EQ(threads.size(), parallelism);
        EXPECT_TRUE(threads.contains(std::this_thread::get_id()));
    }
    Jobs::SetParallelism(0);
    EXPECT_EQ(Jobs::Parallelism(), std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace
} // namespace Drovik::Engine
