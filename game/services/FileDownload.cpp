/*
 * Runs download attempts in a coroutine that the constructor starts. Body bytes go through a
 * `CheckedFile` and into a shared atomic counter, from which `Update` derives progress.
 */
#include "game/services/FileDownload.h"

#include "engine/async/Waits.h"
#include "engine/base/Log.h"
#include "game/services/CheckedFile.h"
#include "game/services/Utils.h"

namespace Drovik {

FileDownload::FileDownload(std::string loadPath, Path savePath, uint64_t size, std::string md5, int attempts)
    : m_LoadPath(std::move(loadPath)), m_SavePath(std::move(savePath)), m_Size(size), m_Md5(std::move(md5)) {
    Run(attempts);
}

void FileDownload::Update() {
    const int64_t written = *m_Written;
    // If 500 bytes were reported and a new attempt has reset the counter to 0, this raises -500.
    OnProgress.Raise(written - std::exchange(m_LastDownloadedBytes, written));
}

Engine::Task<> FileDownload::Run(int attempts) {
    constexpr float RetryDelay = 3;
    for (int attempt = 1;; ++attempt) {
        const Engine::Task<> request = Request();
        if (!request.IsRunning())
            co_await Engine::NextFrame(); // the owner may not have subscribed yet

        std::string failure;
        try {
            co_await request;
            break;
        } catch (const std::exception& error) {
            // The message is copied out because a coroutine can't await inside a catch handler.
            failure = error.what();
        }
        Log::Error("Could not download {}: {}", m_LoadPath, failure);
        // With `attempts` at 3, two failures are followed by a delay and the third raises
        // `OnFailed`.
        if (attempt >= attempts) {
            OnFailed.Raise(failure);
            co_return;
        }
        co_await Utils::Delay(RetryDelay);
    }
    // Reports the bytes that came since the last frame before completion is announced.
    Update();
    OnCompleted.Raise();
}

Engine::Task<> FileDownload::Request() {
    // Opened with the first bytes, on the client's thread: a request that fails at once leaves the old file alone.
    const auto file = std::make_shared<std::optional<CheckedFile>>();
    const auto open = [file, path = m_SavePath, size = m_Size, md5 = m_Md5]() -> CheckedFile& {
        return *file ? **file : file->emplace(path, size, md5);
    };
    const auto write = [open, written = m_Written](std::string_view bytes) {
        open().Write(bytes);
        *written += std::ssize(bytes);
    };
    *m_Written = 0;
    co_await Utils::WebClient().Send({.Address = m_LoadPath, .OnBody = write});
    // Opens the file here if no body bytes came, so an empty download still creates one.
    open().Finish();
}

} // namespace Drovik
