#pragma once

#include "engine/platform/Window.h"
#include "sandbox/server/SyncRecords.h"
#include "tests/harness/TestClient.h"
#include "tests/harness/TestSandbox.h"

namespace Drovik::Bench {

/// The player on the sandbox's square among bots who run where `Place` says, all of them streamed in and with bodies.
/// From then on the server works only between frames, so that a frame's time is the client's.
class RunningCrowd {
public:
    static constexpr float FrameTime =
        1.f / 30; ///< so that each frame has a physics step, and a record of every runner
    using Place = Sandbox::OnFootRecord (*)(Sandbox::PlayerId runner, float time);

    RunningCrowd(size_t count, const Vector3& feet, Place place);

    /// From now on each frame is drawn, into a window in memory.
    void OpenWindow(glm::ivec2 size);
    /// Sends each runner's record, and returns the seconds of the client's frame.
    double Frame();

    Testing::TestClient& Client() { return m_Client; }
    Sandbox::GameServer& Server() { return m_Sandbox.Game(); }
    Sandbox::PlayerId Me() const { return m_Me; }

private:
    Testing::TestSandbox m_Sandbox;
    std::optional<Engine::Window>
        m_Window; ///< made once the client has its fake page, and kept until the scene has gone
    Testing::ManualScene m_Scene;
    Testing::TestClient m_Client;
    Place m_Place;
    Sandbox::PlayerId m_Me = 0;
    std::vector<Sandbox::Player*> m_Runners;
    int m_Frame = 0;
    bool m_IsMeasuring = false;
};

} // namespace Drovik::Bench
