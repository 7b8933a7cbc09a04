/*
 * Sets up one client among bots driven by a function of time, and times the client's frames alone.
 * During the setup the server is pumped from inside the scene's frames; afterwards Frame sends the
 * records and pumps the server before its timer starts.
 */
#include "bench/RunningCrowd.h"

#include "bench/Bench.h"
#include "game/players/PlayersPool.h"
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Bench {

using Sandbox::Player;

RunningCrowd::RunningCrowd(size_t count, const Vector3& feet, Place place)
    : m_Sandbox({.MaxPlayers = count + 1, .SpawnOnEntry = false}),
      m_Client(m_Scene, m_Sandbox.InstalledDataFolder()),
      m_Place(place) {
    m_Client.RunUntilLoaded();
    // Joining and streaming in need the server to answer while the scene runs. Once m_IsMeasuring
    // is set this stops, or the server's work would be timed with the frame.
    Engine::Scene::Current().On(Engine::Phase::Input).Subscribe([this] {
        if (!m_IsMeasuring)
            Server().Pump(FrameTime);
    });
    m_Me = m_Client.Join(Server());
    m_Client.Spawn(Server(), feet);

    while (m_Runners.size() < count) {
        Player& runner = *m_Runners.emplace_back(&Server().AddBot(fmt::format("Runner_{}", m_Runners.size())));
        Sandbox::Rules::Spawn(Server(), runner, place(runner.Id, 0).Position - Vector3(0, 0, Player::HeightOffset));
    }
    const auto& inStream = Players::PlayersPool::PlayersInStream();
    m_Scene.RunUntil(
        [&] { return std::cmp_equal(std::ranges::count_if(inStream, &Players::Player::IsStarted), count); });
    m_IsMeasuring = true;
}

void RunningCrowd::OpenWindow(glm::ivec2 size) {
    m_Window.emplace(Engine::Window::Options{.Size = size, .Headless = true});
    m_Window->Connect(Engine::Scene::Current());
}

double RunningCrowd::Frame() {
    const float time = static_cast<float>(m_Frame++) * FrameTime;
    for (Player* runner : m_Runners)
        Server().Receive(*runner, m_Place(runner->Id, time).Sent());
    Server().Pump(FrameTime);
    return Seconds([&] { m_Scene.RunFrame(FrameTime); });
}

} // namespace Drovik::Bench
