/*
 * Measures three waits of a player: checking a gigabyte of installed files, downloading one file
 * of that size, and starting the client. The check is held against md5sum on the same files, the
 * download against a limit on extra memory, and the start against a limit in seconds.
 */
#include "bench/Bench.h"
#include "game/core/update/ResourceList.h"
#include "game/services/FileDownload.h"
#include "game/services/Utils.h"
#include "tests/harness/TestSandbox.h"
#include "tests/support/ManualScene.h"
#include "tests/support/Process.h"

namespace Drovik::Bench {
namespace {

constexpr uint64_t GiB = 1 << 30;

// Writes whole blocks of 1 MiB, so a size that isn't a multiple of that gives a longer file; GiB /
// 256 is 4 MiB, exactly four blocks.
void WriteFile(const Path& path, uint64_t size) {
    const std::string block(1 << 20, 'x');
    File file = File::Create(path);
    for (uint64_t written = 0; written < size; written += block.size())
        file.Write(block);
    file.Sync(); // or the writing would go on during the measurement
}

void CheckResources() {
    constexpr int FileCount = 256;
    const Testing::TempFolder folder;
    std::vector<std::string> md5sum{"md5sum"};
    Json list = Json::array();
    for (int i = 0; i < FileCount; ++i) {
        const std::string name = fmt::format("{}/{}.bin", i % 16, i);
        WriteFile(folder / name, GiB / FileCount);
        // All the files have the same size and contents, so one hash serves for all; from the
        // second file on it is read back from the list.
        const std::string hash = i == 0 ? Utils::CalculateMD5(folder / name) : Read<std::string>(list[0], "hash");
        list.push_back({{"path", name}, {"size", GiB / FileCount}, {"hash", hash}, {"archive", -1}});
        md5sum.push_back(folder / name);
    }

    const std::string files = ToText({{"list", list}});
    const double ours = MedianSeconds(3, [&] {
        std::atomic<int> percent = 0;
        if (!ResourceList(folder.Root(), files, "{}").Check(percent, {}).Files.empty())
            throw Error("The check found damage");
    });
    const double theirs = MedianSeconds(3, [&] { Testing::Process(md5sum).Wait(); });
    ReportAtMost("update.check_vs_md5sum", ours / theirs, 1.2);
}

void DownloadLargeFile() {
    const Testing::TempFolder folder;
    WriteFile(folder / "large.bin", GiB);
    const std::string hash = Utils::CalculateMD5(folder / "large.bin");
    const Sandbox::WebServer server(folder.Root());
    Testing::ManualScene scene;

    // Taken once the server and the scene are up, so that their memory isn't counted as the
    // download's.
    const double before = ResidentMegabytes();
    double peak = before;
    bool done = false;
    FileDownload download(server.Address() + "/large.bin", folder / "copy.bin", GiB, hash, 1);
    download.OnCompleted.Subscribe([&] { done = true; });
    scene.RunUntil([&] {
        peak = std::max(peak, ResidentMegabytes());
        return done;
    });
    // At 30 MB for a file of 1 GiB, the limit rules out holding the whole download in memory.
    ReportAtMost("update.extra_rss_mb", peak - before, 30);
}

/// The real client, from starting the process until its page has shown the menu.
void WarmStart() {
    Testing::TestSandbox servers;
    const Path folder = servers.InstalledDataFolder();
    // The process is local to the measured function, so each of the three rounds starts a client
    // of its own.
    const double seconds = MedianSeconds(3, [&] {
        const Testing::Process client(
            {"rovodi", "--headless", "--data-dir", folder, "--config", folder / "config.json"});
        Testing::WaitFor([&] { return client.HasPrinted("[WebView] The server menu is up"); });
    });
    ReportAtMost("start.warm_to_menu_s", seconds, 3);
}

const Benchmark s_Check("update.check", CheckResources);
const Benchmark s_Download("update.download", DownloadLargeFile);
const Benchmark s_Start("start", WarmStart);

} // namespace
} // namespace Drovik::Bench
