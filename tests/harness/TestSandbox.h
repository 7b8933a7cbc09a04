#pragma once

#include "sandbox/host/Host.h"
#include "tests/support/TempFolder.h"

namespace Drovik::Testing {

/// The sandbox's content, as the build generated it. Read-only.
Path ContentFolder();

/// The sandbox's servers inside this process, and places for clients of them.
class TestSandbox : public Sandbox::Host {
public:
    explicit TestSandbox(Sandbox::ServerOptions options = {.Record = true, .SpawnOnEntry = false},
                         const Path& content = ContentFolder());

    /// A new data folder, empty but for "config.json": a configuration for these servers with `extra` laid over it.
    Path NewDataFolder(const Json& extra = Json::object());
    /// The same as after a finished update, with this server and that nickname chosen.
    Path InstalledDataFolder(std::string_view nickName = "Test_Player", const Json& extra = Json::object());

private:
    Path m_Content;
    TempFolder m_Folder;
    int m_FolderCount = 0;
};

/// The command that runs the real client, headless, in such a folder.
std::vector<std::string> ClientCommand(const Path& dataFolder);

} // namespace Drovik::Testing
