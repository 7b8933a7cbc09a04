/*
 * Starts coroutines and worker jobs, runs frames and checks when they resume, end, fail or are
 * cancelled. The small coroutines at the top each wait in one way, and the component combines the
 * kinds of wait so that one test can destroy it during each. Game time passes only as the tests
 * run frames, while jobs run on real threads beside them.
 */
#include "engine/async/Jobs.h"
#include "tests/support/SceneTest.h"

#include <latch>

namespace Drovik::Engine {
namespace {

using testing::ElementsAre;
using Tasks = Testing::SceneTest;
using TaskThreads = Testing::SceneTest;

Task<int> After(float seconds, int value) {
    co_await Delay(seconds);
    if (value < 0)
        throw Error("failed with {}", value);
    co_return value;
}

// Drops the result, so that tasks of different types fit into one WhenAll list. The task is taken
// by value and thus lives in this coroutine for as long as it waits.
template <class T>
Task<> Discard(Task<T> task) {
    co_await task;
}

Task<> WaitASecond(Clock clock) {
    co_await Delay(1, clock);
}

Task<> WaitOnAThrowingPredicate() {
    co_await WaitUntil([]() -> bool { throw Error("predicate"); });
}

Task<> CancelSelf(Task<>* self, int* progress) {
    co_await NextFrame();
    // Cancelling does not cut the running code short: the line below still counts, and the wait
    // after it never returns. That is why progress ends at 1.
    self->Cancel();
    ++*progress;
    co_await NextFrame();
    ++*progress;
}

/// Waits in the way it is told to, holding `resumed` meanwhile.
class Waiter final : public Component {
public:
    // Must match the number of cases in Run, or the test would skip a kind or run one that does
    // not wait.
    static constexpr int KindCount = 9;

    Task<> Run(int kind, std::shared_ptr<bool> resumed) {
        // Writes to the component when the coroutine's frame is destroyed, which must therefore
        // happen while the component is still alive.
        const ScopeExit touchMember([this] { m_Name += "!"; });
        switch (kind) {
        case 0:
            co_await NextFrame();
            co_await NextFrame();
            break;
        case 1: co_await NextStep(); break;
        case 2: co_await EndOfStep(); break;
        // The name only ever grows, so the wait can't end by itself, and its predicate reads a
        // member each time it is asked.
        case 3: co_await WaitUntil([this] { return m_Name.empty(); }); break;
        case 4: co_await Delay(0.5f); break;
        case 5: co_await WaitUntil([] { return false; }, 0.5f); break;
        case 6: co_await WhenAll({Discard(After(0.5f, 1)), Discard(After(0.6f, 2))}); break;
        case 7: co_await Run(4, resumed); break;
        case 8:
            // The job spins until it is told to stop, so it ends only if cancelling the task also
            // requests the stop.
            co_await RunJob([](std::stop_token stop) {
                while (!stop.stop_requested())
                    std::this_thread::yield();
            });
        }
        *resumed = true;
    }

private:
    // A text too long for the string's inner buffer makes late access touch freed heap memory,
    // which a memory checker can report.
    std::string m_Name = "long enough to live on the heap";
};

TEST_F(TaskThreads, EndWithTheirComponentAtEveryKindOfWait) {
    for (int kind = 0; kind < Waiter::KindCount; ++kind) {
        SCOPED_TRACE(kind);
        const auto resumed = std::make_shared<bool>(false);
        SceneObject& object = SceneObject::Create("Waiter");
        const Task<> task = object.Add<Waiter>().Run(kind, resumed);
        object.Destroy();
        // A frame of no length gives cancelled tasks a chance to end without letting any delay run
        // out.
        RunFrame(0);
        EXPECT_FALSE(task.IsRunning());
        // Only the test's own pointer is left, so the coroutine's frame and the copy it held are
        // gone, nested ones included.
        EXPECT_EQ(resumed.use_count(), 1);
        RunFor(1);
        EXPECT_FALSE(*resumed);
    }
}

TEST_F(Tasks, AwaitingATaskWhoseOwnerWentThrowsCancellation) {
    auto& waiter = SceneObject::Create("Waiter").Add<Waiter>();
    // The outer task does not belong to the component. It survives the destruction and learns of
    // the inner task's end by an exception.
    const auto outer = Discard(waiter.Run(4, std::make_shared<bool>()));
    waiter.Destroy();
    EXPECT_THROW(Await(outer), TaskCancelled);
}

TEST_F(Tasks, FailuresGoToTheAwaiterOrElseToTheLog) {
    EXPECT_EQ(Await(After(0.1f, 7)), 7);
    EXPECT_THROW(Await(WhenAll({Discard(After(0.2f, 1)), Discard(After(0.1f, -1))})), Error);
    EXPECT_THROW(Await(WaitOnAThrowingPredicate()), Error);
    // The returned task is dropped at once but runs on. With nobody to await it, its failure can
    // only go to the log.
    After(0.1f, -2);
    RunFor(0.2f);
    EXPECT_THAT(TakeProblems(), ElementsAre("failed with -2"));
}

TEST_F(Tasks, OneThatCancelsItselfEndsAtItsNextWait) {
    int progress = 0;
    Task<> task;
    // The coroutine waits a frame before it uses the pointer, so the assignment is complete by the
    // time it cancels itself.
    task = CancelSelf(&task, &progress);
    RunFor(0.1f);
    EXPECT_EQ(progress, 1);
}

TEST_F(Tasks, UnscaledDelaysIgnoreTheTimeScale) {
    Time::SetScale(0);
    const Task<> scaled = WaitASecond(Clock::Scaled), unscaled = WaitASecond(Clock::Unscaled);
    // One frame short of the second, so the next frame shows that the unscaled delay ends neither
    // early nor late.
    RunFor(1 - FrameTime);
    EXPECT_TRUE(unscaled.IsRunning());
    RunFrame();
    EXPECT_FALSE(unscaled.IsRunning());
    EXPECT_TRUE(scaled.IsRunning());
}

TEST_F(TaskThreads, JobsReturnResultsAndFailures) {
    EXPECT_EQ(*Await(RunJob([] { return std::make_unique<int>(5); })), 5);
    EXPECT_THROW(Await(RunJob([] { throw Error("on a worker"); })), Error);
}

TEST_F(TaskThreads, ParallelForVisitsEachIndexOnceEvenWithAllWorkersBusy) {
    std::latch release(1);
    std::vector<Job> blockers;
    for (int round = 0; round < 2; ++round) {
        // 1003 is not a multiple of 10, so the last batch has only 3 indices.
        std::vector<int> visits(1003);
        Jobs::ParallelFor(visits.size(), 10, [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i)
                ++visits[i];
        });
        EXPECT_THAT(visits, testing::Each(1));
        // Fills the workers after the first round. In the second round the loop can finish only if
        // the calling thread does the work itself and does not wait for a free worker.
        while (blockers.size() < std::thread::hardware_concurrency())
            blockers.emplace_back([&] { release.wait(); });
    }
    // The blockers wait for this latch, so it must open before anything waits for them to
    // complete.
    release.count_down();
    for (const Job& job : blockers)
        job.Complete();
    EXPECT_THROW(Jobs::ParallelFor(100, 1, [](size_t, size_t) { throw Error("batch"); }), Error);
}

} // namespace
} // namespace Drovik::Engine
