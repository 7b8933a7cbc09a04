/*
 * Brings a client and its server to the point where the player is spawned, then steps them so that
 * only the client's frame is timed. Until then, and during Send, the server is pumped from inside
 * the frame's input phase; afterwards Frame pumps it before the clock starts. m_IsMeasuring
 * switches between the two.
 */
#include "bench/ClientSession.h"

#include "bench/Bench.h"
#include "game/players/PlayersPool.h"

namespace Drovik::Bench {
namespace {

constexpr uint8_t EveningHour = 22;

/// The page needs the window before the client starts.
Testing::ManualScene& Connected(Engine::Window& window, Testing::ManualScene& scene) {
    // Called while m_Client is being initialised, so m_Window and m_Scene must stay declared
    // before it.
    window.Connect(Engine::Scene::Current());
    return scene;
}

} // namespace

ClientSession::ClientSession(const Path& content, const Vector3& feet, size_t maxPlayers)
    : m_Sandbox({.MaxPlayers = maxPlayers, .Record = false, .SpawnOnEntry = false}, content),
      m_Client(Connected(m_Window, m_Scene), m_Sandbox.InstalledDataFolder(), Testing::PageKind::Real) {
    m_Client.RunUntilLoaded();
    Engine::Scene::Current().On(Engine::Phase::Input).Subscribe([this] {
        if (!m_IsMeasuring)
            Server().Pump(Engine::Time::UnscaledDeltaTime());
    });
    m_Me = m_Client.Join(Server());
    m_Client.Spawn(Server(), feet);
    Send(Sandbox::Message(Sandbox::Rpc::SetPlayerTime).U8(EveningHour).U8(0));
    m_IsMeasuring = true;
}

double ClientSession::Frame() {
    Server().Pump(FrameTime);
    return Seconds([&] { m_Scene.RunFrame(FrameTime); });
}

std::vector<double> ClientSession::FramesUntil(const std::function<bool()>& condition, float limit,
                                               const std::function<std::string()>& lacking) {
    std::vector<double> seconds;
    do {
        // Time is counted in frames of 1/30 s, not by the clock, so a slow machine gets just as
        // many.
        if (static_cast<float>(seconds.size()) * FrameTime > limit)
            throw Error("Still waiting after {} s of play{}", limit, lacking ? ": " + lacking() : "");
        seconds.push_back(Frame());
    } while (!condition());
    return seconds;
}

void ClientSession::Send(const Sandbox::Message& message) {
    Server().Send(m_Me, message);
    // Lets the frames of CatchUp pump the server again; the old value is restored because the
    // constructor also calls Send, before measuring starts.
    const bool wasMeasuring = std::exchange(m_IsMeasuring, false);
    m_Client.CatchUp(Server());
    m_IsMeasuring = wasMeasuring;
}

double Percentile(std::vector<double> seconds, double fraction) {
    if (seconds.empty())
        throw Error("No frames to measure");
    std::ranges::sort(seconds);
    // Rounds down: of 300 values, 0.99 gives index 296, the fourth largest, and 0.5 gives 149, the
    // lower of the middle two.
    const auto index = static_cast<size_t>(fraction * static_cast<double>(seconds.size() - 1));
    return seconds[index];
}

} // namespace Drovik::Bench
