#include "game/services/LoadingThread.h"

#include "engine/scene/SceneObject.h"
#include "tests/support/SceneTest.h"

#include <atomic>
#include <mutex>
#include <semaphore>
#include <thread>

namespace Drovik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A scene with a loading thread; what the callbacks see is written down in order.
class LoadingThreadThreads : public Testing::SceneTest {
protected:
    LoadingThreadThreads() { m_Loading = Engine::SceneObject::Create("Loading").Add<LoadingThread>(); }

    LoadingThread::Job<int> Recorded(std::function<int()> action, std::string name) {
        return {.Action = std::move(action),
                .CallbackSuccess = [this, name](int value) { Note(fmt::format("{} success {}", name, value)); },
                .CallbackFinish = [this, name](int value) { Note(fmt::format("{} finish {}", name, value)); }};
    }

    void Note(std::string line) {
        EXPECT_EQ(std::this_thread::get_id(), m_MainThread);
        m_Seen.push_back(std::move(line));
    }

    void RunUntilSeen(size_t count) {
        RunUntil([&] { return m_Seen.size() >= count; });
    }

    Engine::Ref<LoadingThread> m_Loading;
    std::vector<std::string> m_Seen;
    const std::thread::id m_MainThread = std::this_thread::get_id();
};

TEST_F(LoadingThreadThreads, JobsRunOffTheMainThreadAndReportBackInOrder) {
    std::atomic<bool> offMain = true;
    const auto job = [&](int value) {
        return [&, value] {
            offMain = offMain && std::this_thread::get_id() != m_MainThread;
            return value;
        };
    };
    LoadingThread::RegisterJob(Recorded(job(5), "A"));
    LoadingThread::RegisterJob(Recorded(job(6), "B"));
    LoadingThread::RegisterJob(LoadingThread::Job<int>{.CallbackFinish = [&](int) { Note("no action"); }});
    LoadingThread::RegisterJob(Recorded(job(7), "C"));
    RunUntilSeen(6);
    RunFrame();
    EXPECT_THAT(m_Seen,
                ElementsAre("A success 5", "A finish 5", "B success 6", "B finish 6", "C success 7", "C finish 7"));
    EXPECT_TRUE(offMain);
}

TEST_F(LoadingThreadThreads, AFailureReachesTheMainThreadAndIsLogged) {
    LoadingThread::RegisterJob(Recorded([]() -> int { throw Error("no such file"); }, "A"));
    LoadingThread::RegisterJob(LoadingThread::Job<std::string>{
        .Action = []() -> std::string { throw Error("bad model"); },
        .CallbackError =
            [&](const std::exception_ptr& error) {
                try {
                    std::rethrow_exception(error);
                } catch (const Error& caught) {
                    Note(fmt::format("error {}", caught.what()));
                }
            },
        .CallbackFinish = [&](const std::string& result) { Note(fmt::format("finish '{}'", result)); }});
    RunUntilSeen(3);
    EXPECT_THAT(m_Seen, ElementsAre("A finish 0", "error bad model", "finish ''"));
    EXPECT_THAT(TakeProblems(), ElementsAre("no such file", "bad model"));
}

TEST_F(LoadingThreadThreads, AThrowingCallbackStopsNeitherTheOthersNorTheNextJob) {
    LoadingThread::Job<int> job = Recorded([] { return 1; }, "A");
    job.CallbackSuccess = [](int) { throw Error("callback"); };
    LoadingThread::RegisterJob(std::move(job));
    LoadingThread::RegisterJob(Recorded([] { return 2; }, "B"));
    RunUntilSeen(3);
    EXPECT_THAT(m_Seen, ElementsAre("A finish 1", "B success 2", "B finish 2"));
    EXPECT_THAT(TakeProblems(), ElementsAre("callback"));
}

TEST_F(LoadingThreadThreads, StoppingDropsWhatIsLeftAndSaysHowLongItTook) {
    std::mutex mutex;
    std::vector<std::string> lines;
    const Log::Listener listener([&](std::string_view message, std::string_view, Log::Type) {
        const std::scoped_lock lock(mutex);
        lines.emplace_back(message);
    });
    std::binary_semaphore release(0);
    std::atomic<bool> running = false;
    LoadingThread::RegisterJob(Recorded(
        [&] {
            running = true;
            release.acquire();
            return 1;
        },
        "A"));
    LoadingThread::RegisterJob(Recorded([] { return 2; }, "B"));
    RunUntil([&] { return running.load(); });
    std::jthread releaser([&] { release.release(); }); // the job in hand is finished, the next one never begun
    m_Loading->SetEnabled(false);
    EXPECT_TRUE(LoadingThread::ShouldThreadExit());
    RunFor(0.1f);
    EXPECT_THAT(m_Seen, testing::IsEmpty());

    const std::scoped_lock lock(mutex);
    ASSERT_THAT(lines, testing::Contains(testing::MatchesRegex("Stopped loading thread in [0-9]+ ms")));
}

TEST_F(LoadingThreadThreads, ANewLoadingThreadRunsWhatWasQueuedBeforeIt) {
    m_Loading->Object().Destroy();
    RunFrame();
    LoadingThread::RegisterJob(Recorded([] { return 3; }, "A"));
    Engine::SceneObject::Create("Loading again").Add<LoadingThread>();
    RunUntilSeen(2);
    EXPECT_THAT(m_Seen, ElementsAre("A success 3", "A finish 3"));
}

} // namespace
} // namespace Drovik
