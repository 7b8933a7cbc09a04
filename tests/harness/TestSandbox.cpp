#include "tests/harness/TestSandbox.h"

namespace Drovik::Testing {

Path ContentFolder() {
    return (Files::ExecutableFolder() / "../content").lexically_normal();
}

TestSandbox::TestSandbox(Sandbox::ServerOptions options, const Path& content)
    : Host(content, std::move(options)), m_Content(content) {}

Path TestSandbox::NewDataFolder(const Json& extra) {
    // The blank and the Cyrillic are there to trip up whatever makes an address of the path.
    const Path folder = m_Folder / fmt::format("данные #{}", ++m_FolderCount);
    Json config = ClientConfig();
    config.update(extra);
    Files::Write(folder / "config.json", ToText(config));
    return folder;
}

namespace {

/// Of the resources, the folder that the game adds files to: its photographs.
constexpr std::string_view WrittenFolder = "webview";

} // namespace

Path TestSandbox::InstalledDataFolder(std::string_view nickName, const Json& extra) {
    namespace fs = std::filesystem;
    const Path folder = NewDataFolder(extra);
    Files::Write(folder / "Assets/resources_version.txt", std::to_string(ResourcesVersion()));
    for (const auto& entry : fs::directory_iterator(m_Content / "resources")) {
        const Path link = folder / "Assets" / entry.path().filename();
        if (entry.path().filename() != WrittenFolder) {
            fs::create_symlink(entry.path(), link);
            continue;
        }
        // The game writes into this one, and what it writes must stay in the test's own folder.
        fs::create_directories(link);
        for (const auto& file : fs::directory_iterator(entry.path()))
            fs::create_symlink(file.path(), link / file.path().filename());
    }
    Files::Write(folder / "Preferences.json", ToText({{"Server", ServerId}, {"NickName", nickName}}));
    return folder;
}

std::vector<std::string> ClientCommand(const Path& dataFolder) {
    return {"rovodi",     "--headless", "--size",   "320x180",
            "--data-dir", dataFolder,   "--config", dataFolder / "config.json"};
}

} // namespace Drovik::Testing
