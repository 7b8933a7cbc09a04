#include "engine/async/Jobs.h"

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Drovik::Engine {

struct Job::State {
    std::function<void()> Work;
    std::exception_ptr Failure;
    std::atomic<bool> Claimed = false;
    std::atomic<bool> Done = false;

    void RunUnlessClaimed() {
        if (Claimed.exchange(true))
            return;
        try {
            Work();
        } catch (...) {
            Failure = std::current_exception();
        }
        Work = nullptr;
        Done = true;
        Done.notify_all();
    }
};

namespace {

unsigned CoreCount() {
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned Resolved(unsigned threads) {
    return threads == 0 ? CoreCount() : threads;
}

/// Read once, so that the loops of one run all share the same setting.
unsigned FromEnvironment() {
    const char* text = std::getenv("DROVIK_JOBS");
    if (text == nullptr)
        return CoreCount();
    if (const auto threads = Jobs::ParseParallelism(text))
        return Resolved(*threads);
    Log::Warning("DROVIK_JOBS is \"{}\", not a number of threads from 0 to {}; using {}, one for each core", text,
                 Jobs::MaxParallelism, CoreCount());
    return CoreCount();
}

std::atomic<unsigned>& Setting() {
    static std::atomic<unsigned> threads = FromEnvironment();
    return threads;
}

/// Two at least, so that one long job can't hold up all others; the caller of a loop is one of its threads.
unsigned WorkersFor(unsigned parallelism) {
    return std::max(2u, parallelism - 1);
}

class Pool {
public:
    static Pool& Get() {
        static Pool pool;
        return pool;
    }

    void Add(std::function<void()> work) {
        const std::scoped_lock lock(m_Mutex);
        m_Queue.push_back(std::move(work));
        m_Wake.notify_one();
    }

    /// Never shrinks: an idle worker costs nothing, and one that is stopped might hold work that was queued for it.
    void Grow(unsigned workers) {
        const std::scoped_lock lock(m_ThreadsMutex);
        while (m_Threads.size() < workers)
            m_Threads.emplace_back([this](std::stop_token stop) { Serve(stop); });
    }

    /// For work that the frame is waiting for.
    void AddInFront(const std::function<void()>& work, size_t copies) {
        {
            const std::scoped_lock lock(m_Mutex);
            m_Queue.insert(m_Queue.begin(), copies, work);
        }
        for (size_t i = 0; i < copies; ++i)
            m_Wake.notify_one();
    }

private:
    Pool() {
        Grow(WorkersFor(Setting()));
        // A job that nobody waits for may still be reading statics at exit. The main thread's locals go before those.
        if (gettid() == getpid()) {
            thread_local const ScopeExit joinWorkers([this] {
                const std::scoped_lock lock(m_ThreadsMutex);
                m_Threads.clear();
            });
        }
    }

    void Serve(const std::stop_token& stop) {
        while (const auto work = Take(stop))
            work();
    }

    std::function<void()> Take(const std::stop_token& stop) {
        std::unique_lock lock(m_Mutex);
        m_Wake.wait(lock, stop, [&] { return !m_Queue.empty(); });
        if (stop.stop_requested())
            return nullptr;
        auto work = std::move(m_Queue.front());
        m_Queue.pop_front();
        return work;
    }

    std::mutex m_Mutex;
    std::condition_variable_any m_Wake;
    std::deque<std::function<void()>> m_Queue;
    std::mutex m_ThreadsMutex;
    std::vector<std::jthread> m_Threads;
};

/// One `ParallelFor`. A worker that comes late finds no batch left and never touches `Work`.
struct Loop {
    const std::function<void(size_t, size_t)>& Work;
    size_t Count;
    size_t BatchSize;
    std::atomic<size_t> Next = 0;
    std::atomic<size_t> Finished = 0;
    std::atomic<bool> Failed = false;
    std::exception_ptr Failure;

    void RunBatches() {
        for (size_t begin; (begin = Next.fetch_add(BatchSize)) < Count;) {
            const size_t end = std::min(Count, begin + BatchSize);
            try {
                Work(begin, end);
            } catch (...) {
                if (!Failed.exchange(true))
                    Failure = std::current_exception();
            }
            if ((Finished += end - begin) == Count)
                Finished.notify_one();
        }
    }
};

} // namespace

Job::Job(std::function<void()> work) : m_State(std::make_shared<State>()) {
    m_State->Work = std::move(work);
    Pool::Get().Add([state = m_State] { state->RunUnlessClaimed(); });
}

bool Job::IsDone() const {
    return !m_State || m_State->Done;
}

void Job::Complete() const {
    if (!m_State)
        return;
    m_State->RunUnlessClaimed();
    m_State->Done.wait(false);
    if (m_State->Failure)
        std::rethrow_exception(std::exchange(m_State->Failure, nullptr));
}

void Jobs::ParallelFor(size_t count, size_t batchSize, const std::function<void(size_t, size_t)>& work) {
    batchSize = std::max<size_t>(1, batchSize);
    const size_t threads = std::min<size_t>(Setting(), (count + batchSize - 1) / batchSize);
    const std::shared_ptr<Loop> loop(new Loop{work, count, batchSize});
    if (threads > 1)
        Pool::Get().AddInFront([loop] { loop->RunBatches(); }, threads - 1);

    loop->RunBatches();
    // The last batches are about to end, and falling asleep would take longer than they do.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::microseconds(100);
    while (loop->Finished < count && std::chrono::steady_clock::now() < patience) {
    }
    for (size_t finished; (finished = loop->Finished) < count;)
        loop->Finished.wait(finished);
    if (loop->Failure)
        std::rethrow_exception(std::exchange(loop->Failure, nullptr));
}

void Jobs::SetParallelism(unsigned threads) {
    threads = Resolved(std::min(threads, MaxParallelism));
    Pool::Get().Grow(WorkersFor(threads));
    Setting() = threads;
}

unsigned Jobs::Parallelism() {
    return Setting();
}

std::optional<unsigned> Jobs::ParseParallelism(std::string_view text) {
    const auto threads = ParseNumber<unsigned>(text);
    if (!threads || *threads > MaxParallelism)
        return std::nullopt;
    return threads;
}

} // namespace Drovik::Engine
