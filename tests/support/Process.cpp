/*
 * Runs programs for tests and watches them through Linux's process interfaces. The constructor
 * spawns a child in a process group of its own, with its output going to a file in memory.
 * `ExitCode` polls for its end, `Wait` repeats that through `WaitFor`, and the destructor kills
 * the whole group. `Family` and `ChildProcesses` search /proc by group and by parent.
 */
#include "tests/support/Process.h"

#include "engine/base/Error.h"
#include "engine/base/Numbers.h"

#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

namespace Drovik::Testing {
namespace {

struct ProcessInfo {
    int Id = 0;
    std::string Name; ///< in brackets
    char State = 0;
    int Parent = 0;
    int Group = 0;
};

// A process can vanish between the listing and the read of its stat file; the failed read then
// drops it. Zombies have ended already and only wait to be reaped, so they don't count.
std::vector<int> FindProcesses(const std::function<bool(const ProcessInfo&)>& matches) {
    std::vector<int> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        ProcessInfo info;
        if (ParseNumber<int>(entry.path().filename().string()) &&
            std::ifstream(entry.path() / "stat") >> info.Id >> info.Name >> info.State >> info.Parent >> info.Group &&
            info.State != 'Z' && matches(info))
            found.push_back(info.Id);
    }
    return found;
}

} // namespace

Process::Process(std::vector<std::string> command, const std::vector<std::string>& environment)
    : m_Output(memfd_create("output", MFD_CLOEXEC)) {
    if (const Path ours = Files::ExecutableFolder() / command[0]; std::filesystem::exists(ours))
        command[0] = ours;
    // Makes `env NAME=value program arguments`. `env` replaces itself with the program, so the
    // process id stays the same. If the program doesn't exist, the spawn still succeeds and the
    // exit code is 127.
    command.insert(command.begin(), environment.begin(), environment.end());
    command.insert(command.begin(), "env");
    std::vector<char*> arguments;
    for (std::string& word : command)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, m_Output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files, m_Output, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A shell starts background jobs with SIGINT ignored, which children inherit.
    sigset_t signals;
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    // With no group set in the attributes, the child leads a new group whose id is its own process
    // id, which `Family` and the destructor rely on.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    const int failure = posix_spawnp(&m_Id, arguments[0], &files, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (failure)
        throw Error("Could not start a process: error {}", failure);
}

Process::~Process() {
    // The negative id addresses the group, so children that outlived the program die too.
    kill(-m_Id, SIGKILL);
    if (!m_ExitCode)
        waitpid(m_Id, nullptr, 0);
    close(m_Output);
}

void Process::Signal(int signal) const {
    kill(m_Id, signal);
}

std::optional<int> Process::ExitCode() {
    // A process can be reaped only once, so the result is kept. Death by SIGKILL, which is 9,
    // gives 137.
    if (int status = 0; !m_ExitCode && waitpid(m_Id, &status, WNOHANG) == m_Id)
        m_ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return m_ExitCode;
}

int Process::Wait() {
    WaitFor([this] { return ExitCode().has_value(); });
    return *m_ExitCode;
}

std::string Process::Output() const {
    // Opening the file anew gives a read position of its own, so the child's place for writing
    // doesn't move.
    return Files::Read(fmt::format("/proc/self/fd/{}", m_Output));
}

std::vector<int> Process::Family() const {
    return FindProcesses([this](const ProcessInfo& info) { return info.Group == m_Id; });
}

std::vector<int> ChildProcesses(std::string_view name) {
    // Drops the opening bracket. The kernel cuts these names to 15 characters, so a longer `name`
    // finds nothing.
    return FindProcesses(
        [&](const ProcessInfo& info) { return info.Parent == getpid() && info.Name.substr(1).starts_with(name); });
}

void WaitFor(const std::function<bool()>& condition) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 1min;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw Error("Gave up waiting for a condition");
        std::this_thread::sleep_for(500us);
    }
}

} // namespace Drovik::Testing
