/*
 * Runs an update as a coroutine, while Update drives its downloads and reports progress to the
 * page. Run awaits BringUpToDate, which fetches the lists, checks the folder, asks the player,
 * downloads and extracts, and then calls Finish. Both sides share m_State, which decides what
 * Update does, and m_StateProgress, which the worker jobs write. The marker file is written before
 * the first step and removed after the last.
 */
#include "game/core/update/ResourceUpdate.h"

#include "engine/async/Jobs.h"
#include "engine/base/Log.h"
#include "game/core/Config.h"
#include "game/core/Loader.h"
#include "game/core/update/ResourcesVersion.h"
#include "game/services/Utils.h"
#include "game/webview/WebViewSystem.h"

#include <numeric>

namespace Drovik {

using Engine::Task;

ResourceUpdate::ResourceUpdate(std::string_view cdn, int version)
    : m_CDN(fmt::format("{}/{}", cdn, Config::Platform)), m_Version(version) {}

bool ResourceUpdate::WasCutShort() {
    return std::filesystem::exists(Config::ResourcesPath() / ResourceList::UpdateMarker);
}

Task<> ResourceUpdate::Run() {
    try {
        co_await BringUpToDate();
        Finish();
    } catch (const std::exception& error) {
        // On this path Finish may not have been completed, and Failed makes Update stop driving
        // downloads and sending progress.
        m_State = State::Failed;
        Log::Error("The resource update failed: {}", error.what());
        Loader::ShowError(error.what());
    }
}

Task<> ResourceUpdate::BringUpToDate() {
    // The marker must exist before Check starts to delete files; CleanUp spares it by name.
    Files::Write(Config::ResourcesPath() / ResourceList::UpdateMarker, "");
    const std::string files = co_await Utils::WebClient().GetText(m_CDN + "/files.json");
    const std::string archives = co_await Utils::WebClient().GetText(m_CDN + "/archives.json");
    // The folder is read here, and the job gets copies of it and of both texts.
    const auto list = co_await Engine::RunJob([=, folder = Config::ResourcesPath()] {
        return std::make_shared<const ResourceList>(folder, files, archives);
    });

    m_State = State::Check;
    // The jobs capture shared pointers and not this, so the list and the counter stay alive for as
    // long as a worker uses them.
    const auto needs = co_await Engine::RunJob(
        [list, percent = m_StateProgress](std::stop_token stop) { return list->Check(*percent, stop); });

    const auto downloads = list->Downloads(needs);
    uint64_t total = 0;
    for (const auto& resource : downloads)
        total += resource.Size;
    // A needed archive is itself a download, so with no downloads there is nothing to extract
    // either, and Run goes straight on to Finish.
    if (downloads.empty())
        co_return;
    if (total > 0) // empty files are fetched without asking
        co_await Confirm(total);
    co_await Download(downloads);

    // Download leaves the counter at 100, so it is set to zero before the worker starts to write
    // it.
    m_State = State::Extract;
    *m_StateProgress = 0;
    WebViewSystem::ExecuteJavaScript("interface('Loading').update('extract', 0)");
    co_await Engine::RunJob(
        [list, needs, percent = m_StateProgress](std::stop_token stop) { list->Extract(needs, *percent, stop); });
}

Task<> ResourceUpdate::Confirm(uint64_t bytes) {
    bool confirmed = false;
    WebViewSystem::AddMessageEvent("startUpdateDownload", [&](const Json&) { confirmed = true; });
    // The handler refers to a local variable of this coroutine, so it has to be removed whenever
    // the scope ends, by an exception too.
    const ScopeExit unregister([] { WebViewSystem::RemoveMessageEvent("startUpdateDownload"); });

    // Ask again if the page had to be loaded again.
    while (!confirmed) {
        // The count is taken before the question is sent, so a page that finishes loading
        // afterwards shows up as a change.
        const int page = WebViewSystem::FinishedPageCount();
        // The page gets whole KiB, rounded down: 5000 bytes are shown as 4.
        WebViewSystem::Run("App.$children[0].showConfirmation('{}')", bytes / 1024);
        co_await Engine::WaitUntil([&] { return confirmed || WebViewSystem::FinishedPageCount() != page; });
    }
}

Task<> ResourceUpdate::Download(std::vector<ResourceList::Resource> resources) {
    WebViewSystem::ExecuteJavaScript("App.$children[0].showLoading()");
    m_State = State::Download;
    WebViewSystem::ExecuteJavaScript("interface('Loading').update('download', 0)");

    // At most one download starts per frame. Failed downloads stay in the list and keep their
    // slot.
    for (size_t started = 0; started < resources.size();) {
        co_await Engine::NextFrame();
        if (m_FileDownloads.size() < ConcurrentDownloads) {
            // Progress counts files started, not finished: the third of 8 gives 300 / 8 = 37.
            StartDownload(resources[started]);
            *m_StateProgress = static_cast<int>(++started * 100 / resources.size());
        }
    }
    // After a failure this waits for ever: the page shows it, and the next start tries again.
    co_await Engine::WaitUntil([this] { return m_FileDownloads.empty(); });
}

void ResourceUpdate::StartDownload(const ResourceList::Resource& resource) {
    constexpr int Attempts = 20;
    const std::string& path = resource.RelativePath;
    // In a std::list this iterator stays valid while other downloads are added and erased, so it
    // can identify the entry later.
    const auto download =
        m_FileDownloads.emplace(m_FileDownloads.end(), m_CDN + "/files/" + Text::PercentEncode(path, "/"),
                                Config::ResourcesPath() / path, resource.Size, resource.Hash, Attempts);
    download->OnProgress.Subscribe([this](int64_t bytes) { m_DownloadedBytesForSecond += bytes; });
    download->OnCompleted.Subscribe([this, download] { m_FileDownloads.erase(download); });
    // The path is captured by value, since here it is only a reference into the caller's resource.
    download->OnFailed.Subscribe([this, path](const std::string& reason) {
        m_State = State::Failed;
        WebViewSystem::Run("interface('Loading').onFailed('{}', '{}')", Text::EscapeHtml(path),
                           Text::EscapeHtml(reason));
        Log::Error("Failed to download file {}. Reason: {}", path, reason);
    });
}

void ResourceUpdate::Finish() {
    m_State = State::None;
    WebViewSystem::ExecuteJavaScript("interface('Loading').state = 'loading'");
    // The version is written before the marker goes. If the program stops between the two,
    // WasCutShort still reports the update as unfinished.
    ResourcesVersion::Write(m_Version);
    std::filesystem::remove(Config::ResourcesPath() / ResourceList::UpdateMarker);
    OnFinish.Raise();
    Destroy();
}

void ResourceUpdate::Update() {
    // Downloads are driven on each call, while the reports below go out about once a second.
    if (m_State == State::Download) {
        for (FileDownload& download : m_FileDownloads)
            download.Update();
    }

    m_UpdateStatusTime += Engine::Time::DeltaTime();
    if (m_UpdateStatusTime < 1)
        return;
    m_UpdateStatusTime = 0;
    if (m_State == State::Download)
        ReportDownload();
    else if (m_State == State::Check || m_State == State::Extract)
        WebViewSystem::Run("interface('Loading').update('{}', {})", m_State == State::Check ? "check" : "extract",
                           m_StateProgress->load());
}

void ResourceUpdate::ReportDownload() {
    if (m_FileDownloads.empty())
        return;
    // The speed is averaged over the last 15 samples, so the oldest one makes room.
    if (m_DownloadedBytesResults.size() == SpeedSamples)
        m_DownloadedBytesResults.pop_front();
    // Takes the bytes counted since the last report and restarts the count. The queue can't be
    // empty after this, so the division below is never by zero.
    m_DownloadedBytesResults.push_back(std::exchange(m_DownloadedBytesForSecond, 0));

    const int64_t sum = std::reduce(m_DownloadedBytesResults.begin(), m_DownloadedBytesResults.end());
    // Samples of 2048000 and 1024000 bytes average 1536000, which is 1500 KiB. A negative sum is
    // shown as 0.
    const int64_t kibPerSecond = std::max<int64_t>(0, sum) / std::ssize(m_DownloadedBytesResults) / 1024;
    WebViewSystem::Run("interface('Loading').update('download', {}, {})", m_StateProgress->load(), kibPerSecond);
}

} // namespace Drovik
