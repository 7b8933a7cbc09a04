#include "game/services/BuildLogs.h"

#include "engine/base/Log.h"
#include "game/core/Config.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"

#include <sys/resource.h>

#include <csignal>

namespace Drovik {
namespace {

using RunLog = Testing::SceneTest;

TEST_F(RunLog, KeepsThisRunAndTheOneBefore) {
    const Testing::TempFolder folder;
    Config::Use({.DataFolder = folder.Root()});
    std::filesystem::create_directories(Config::LogsPath());
    Files::Write(Config::LogsPath() / "Latest.txt", "the run before\n");

    auto& object = Engine::SceneObject::Create("Logs");
    object.Add<BuildLogs>();
    Log::Info("a line of this run");
    object.Destroy();
    RunFrame(0.1f);

    EXPECT_EQ(Files::Read(Config::LogsPath() / "Previous.txt"), "the run before\n");
    const std::string latest = Files::Read(Config::LogsPath() / "Latest.txt");
    EXPECT_TRUE(latest.starts_with("[Log] [")) << latest;
    EXPECT_NE(latest.find("] a line of this run\n"), std::string::npos) << latest;
}

/// A write that fails, here because the file may grow no further, as when the disk is full.
TEST_F(RunLog, AFailingWriteBreaksNobodyWhoLogs) {
    const Testing::TempFolder folder;
    Config::Use({.DataFolder = folder.Root()});
    std::filesystem::create_directories(Config::LogsPath());
    auto& object = Engine::SceneObject::Create("Logs");
    object.Add<BuildLogs>();

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = previous;
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    EXPECT_NO_THROW(Log::Info("a line longer than the file may grow"));
    EXPECT_NO_THROW(Log::Info("and another"));
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_NO_THROW(Log::Info("after the disk has room again"));
    object.Destroy();
    RunFrame(0.1f);
    EXPECT_NE(Files::Read(Config::LogsPath() / "Latest.txt").find("after the disk has room again"), std::string::npos);
}

} // namespace
} // namespace Drovik
