#pragma once

#include "engine/base/Files.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Drovik::Testing {

/// One of our programs, running in a process group of its own, which is killed at the end of the scope.
class Process {
public:
    /// `command[0]` is looked for beside this program, then on the path. `environment` holds "NAME=value" additions.
    explicit Process(std::vector<std::string> command, const std::vector<std::string>& environment = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    int Id() const { return m_Id; }
    void Signal(int signal) const;
    /// Once it has ended: its exit code, or 128 plus the signal that killed it.
    std::optional<int> ExitCode();
    int Wait();

    /// All it has written to stdout and stderr so far.
    std::string Output() const;
    bool HasPrinted(std::string_view text) const { return Output().find(text) != std::string::npos; }
    /// The living processes of its group, itself included.
    std::vector<int> Family() const;

private:
    int m_Id = 0;
    int m_Output = -1;
    std::optional<int> m_ExitCode;
};

/// The living children of this process whose names begin with `name`.
std::vector<int> ChildProcesses(std::string_view name);

/// Waits for something that another process or thread brings about; throws after a minute.
void WaitFor(const std::function<bool()>& condition);

} // namespace Drovik::Testing
