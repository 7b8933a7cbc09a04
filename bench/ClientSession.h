#pragma once

#include "engine/platform/Window.h"
#include "tests/harness/TestClient.h"
#include "tests/harness/TestSandbox.h"

namespace Drovik::Bench {

/// The whole client with its real page, drawing at 720p into a window in memory, joined to the sandbox's servers and
/// spawned. Once it is, the server works only between frames, so that a frame's time is the client's alone.
class ClientSession {
public:
    static constexpr glm::ivec2 Size{1280, 720};
    static constexpr float FrameTime = 1.f / 30; ///< so that each frame has a physics step

    /// `content` is a folder such as the build's: its resources and their published form. `feet` is in the client's
    /// axes; the hour is late evening, so that the lamps are lit.
    ClientSession(const Path& content, const Vector3& feet, size_t maxPlayers = 101);

    /// Runs the server's share, then one frame, and returns the seconds of the frame.
    double Frame();
    /// Frames until `condition` holds after one; returns their seconds. Throws after `limit` seconds of game time,
    /// saying what `lacking` says is still missing.
    std::vector<double> FramesUntil(const std::function<bool()>& condition, float limit,
                                    const std::function<std::string()>& lacking = {});

    /// Tells the client, and returns once it has handled it.
    void Send(const Sandbox::Message& message);

    Testing::TestClient& Client() { return m_Client; }
    Sandbox::GameServer& Server() { return m_Sandbox.Game(); }
    Sandbox::PlayerId Me() const { return m_Me; }

    /// Between the client's axes and the wire's.
    static Vector3 Swapped(const Vector3& v) { return {v.x, v.z, v.y}; }

private:
    Testing::TestSandbox m_Sandbox;
    Engine::Window m_Window{{.Size = Size, .Headless = true}};
    Testing::ManualScene m_Scene;
    Testing::TestClient m_Client;
    Sandbox::PlayerId m_Me = 0;
    bool m_IsMeasuring = false;
};

/// The sorted seconds' value at that fraction.
double Percentile(std::vector<double> seconds, double fraction);

} // namespace Drovik::Bench
