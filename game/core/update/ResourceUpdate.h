#pragma once

#include "engine/scene/Component.h"
#include "game/core/update/ResourceList.h"
#include "game/services/FileDownload.h"

#include <deque>
#include <list>

namespace Drovik {

/// Brings the resources folder to what the content server lists, reporting to the loading page, and then destroys
/// itself. The version is written last, so an update that is cut short is taken up again by the next start.
class ResourceUpdate final : public Engine::Component {
public:
    ResourceUpdate(std::string_view cdn, int version);

    /// Whether the last update began and never finished, whatever the version file says.
    static bool WasCutShort();

    Engine::Event<> OnFinish;

private:
    enum class State { None, Check, Download, Extract, Failed };

    static constexpr size_t ConcurrentDownloads = 5;
    static constexpr size_t SpeedSamples = 15;

    void Start() override { Run(); }
    void Update() override;

    Engine::Task<> Run();
    Engine::Task<> BringUpToDate();
    Engine::Task<> Confirm(uint64_t bytes);
    Engine::Task<> Download(std::vector<ResourceList::Resource> resources);
    void StartDownload(const ResourceList::Resource& resource);
    void Finish();
    void ReportDownload();

    std::string m_CDN;
    int m_Version;
    State m_State = State::None;
    /// Percent of the current step; the worker of the step writes it.
    std::shared_ptr<std::atomic<int>> m_StateProgress = std::make_shared<std::atomic<int>>(0);
    float m_UpdateStatusTime = 0;
    std::list<FileDownload> m_FileDownloads; ///< running or failed
    int64_t m_DownloadedBytesForSecond = 0;
    std::deque<int64_t> m_DownloadedBytesResults;
};

} // namespace Drovik
