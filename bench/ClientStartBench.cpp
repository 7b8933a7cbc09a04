#include "bench/Bench.h"
#include "bench/PageCache.h"
#include "tests/harness/TestSandbox.h"
#include "tests/support/Process.h"

namespace Drovik::Bench {
namespace {

namespace fs = std::filesystem;

constexpr int Runs = 3;
constexpr std::string_view MenuIsUp = "[WebView] The server menu is up";

/// Seconds from starting the real client at 720p until its page shows the server menu.
double StartToMenu(const Path& dataFolder) {
    return Seconds([&] {
        const Testing::Process client({"rovodi", "--headless", "--size", "1280x720", "--data-dir", dataFolder,
                                       "--config", dataFolder / "config.json"});
        Testing::WaitFor([&] { return client.HasPrinted(MenuIsUp); });
    });
}

/// A data folder with a copy of every resource, whose version is behind the server's, so that the client checks every
/// file before it goes on; none of them is in the page cache.
Path UncheckedDataFolder(Testing::TestSandbox& servers) {
    const Path folder = servers.NewDataFolder(), assets = folder / "Assets";
    fs::copy(Testing::ContentFolder() / "resources", assets, fs::copy_options::recursive);
    Files::Write(assets / "resources_version.txt", "0");
    Files::Write(folder / "Preferences.json", ToText({{"Server", Sandbox::Host::ServerId}, {"NickName", "Bench"}}));
    const std::vector<Path> files = FilesBelow(assets);
    DropFromPageCache(files);
    fmt::print("(the first start's {} resource files are {:.0f}% in the page cache)\n", files.size(),
               ResidentFraction(files) * 100);
    return folder;
}

/// Each first start has a folder of its own; the warm ones start again in the last of them, which is up to date then.
void ColdAndWarmStart() {
    Testing::TestSandbox servers;
    Path folder;
    std::vector<double> cold, warm;
    for (int run = 0; run < Runs; ++run)
        cold.push_back(StartToMenu(folder = UncheckedDataFolder(servers)));
    if (Files::Read(folder / "Assets/resources_version.txt") != std::to_string(servers.ResourcesVersion()))
        throw Error("The first start didn't bring the resources up to date");
    for (int run = 0; run < Runs; ++run)
        warm.push_back(StartToMenu(folder));
    std::ranges::sort(cold);
    std::ranges::sort(warm);
    fmt::print("(starts to the menu: cold {:.2f} s, warm {:.2f} s, the medians of {})\n", cold[Runs / 2],
               warm[Runs / 2], Runs);
    ReportAtMost("client.cold_start_s", cold[Runs / 2], 5);
    ReportAtMost("client.cold_vs_warm_start", cold[Runs / 2] / warm[Runs / 2], 2);
}

const Benchmark s_Start("client.start", ColdAndWarmStart);

} // namespace
} // namespace Drovik::Bench
