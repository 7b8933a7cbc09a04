#pragma once

#include "engine/async/Task.h"
#include "engine/base/Event.h"
#include "engine/base/Files.h"

#include <atomic>

namespace Drovik {

/// Streams one file to disk, from its construction on, and starts over 3 s after a failed attempt. Its events are
/// raised on the main thread, never from the constructor; a subscriber may destroy it.
class FileDownload final : public Engine::TaskOwner {
public:
    /// An empty `md5` checks only the size.
    FileDownload(std::string loadPath, Path savePath, uint64_t size, std::string md5, int attempts);

    /// Raises `OnProgress`; for the owner to call each frame.
    void Update();

    Engine::Event<> OnCompleted;
    /// Bytes since the last report; negative when an attempt starts over.
    Engine::Event<int64_t> OnProgress;
    /// After the last attempt, with its reason.
    Engine::Event<const std::string&> OnFailed;

private:
    Engine::Task<> Run(int attempts);
    Engine::Task<> Request();

    std::string m_LoadPath;
    Path m_SavePath;
    uint64_t m_Size;
    std::string m_Md5;
    std::shared_ptr<std::atomic<int64_t>> m_Written = std::make_shared<std::atomic<int64_t>>(0); ///< by this attempt
    int64_t m_LastDownloadedBytes = 0;
};

} // namespace Drovik
