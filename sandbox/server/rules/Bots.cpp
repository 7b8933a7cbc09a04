#include "sandbox/content/town/Layout.h"
#include "sandbox/server/SyncRecords.h"
#include "sandbox/server/rules/Rules.h"

#include <random>

namespace Drovik::Sandbox {
namespace {

constexpr float SyncInterval = 0.06f; ///< seconds
constexpr float TicksPerSecond = 50;  ///< speeds on the wire are per tick

/// A way of moving, with the input that makes a client show it.
struct Pace {
    float Speed; ///< m/s
    Controls Input;
};

constexpr uint16_t SprintKey = 1 << 3;
constexpr Pace Walk{1.5f, {.UpDown = 69}}, Run{4.5f, {.UpDown = 128}}, Sprint{7, {.UpDown = 128, .Keys = SprintKey}};
constexpr Pace Paces[]{Walk, Walk, Run, Walk, Run, Sprint};

/// The pavements' corners form a lattice: each block has two lines each way, and the square's are 0 and 1.
constexpr int FirstLine = -2 * Town::BlockReach, LastLine = 2 * Town::BlockReach + 1;

float LinePlace(int line) {
    constexpr float FromMiddle = Town::TileSize / 2 - Town::WalkwayOffset;
    return static_cast<float>(line >> 1) * Town::TileSize + (line & 1 ? FromMiddle : -FromMiddle);
}

/// Goes from goal to goal: about the square, or from corner to corner along the pavements and across the streets.
class Walker {
public:
    explicit Walker(PlayerId id) : m_Random(id + 1u), m_Pace(Paces[id / 2 % std::size(Paces)]) {
        m_Random.discard(4); // the first numbers of neighbouring seeds are alike
        if (id % 2 == 1)
            m_Corner = glm::ivec2(m_Random() % 2, m_Random() % 2);
        const Vector2 from = NextGoal();
        m_Goal = NextGoal();
        m_Place = Math::Lerp(from, m_Goal, Uniform(0, 1));
    }

    Vector3 Feet() const { return {m_Place, Town::GroundHeight}; }

    OnFootRecord Step(float seconds) {
        if (m_Place == m_Goal)
            m_Goal = NextGoal();
        const Vector2 heading = Math::Normalize(m_Goal - m_Place);
        m_Place = Math::MoveTowards(m_Place, m_Goal, m_Pace.Speed * seconds);
        return {.Input = m_Pace.Input,
                .Position = Feet() + Vector3(0, 0, Player::HeightOffset),
                .Rotation = glm::angleAxis(std::atan2(heading.x, heading.y), Vector3(0, 0, 1)),
                .Speed = Vector3(heading * m_Pace.Speed / TicksPerSecond, 0)};
    }

private:
    float Uniform(float from, float to) { return std::uniform_real_distribution(from, to)(m_Random); }

    Vector2 NextGoal() {
        constexpr float StrollReach = Town::ClearRadius / 2;
        if (!m_Corner)
            return {Uniform(-StrollReach, StrollReach), Uniform(-StrollReach, StrollReach)};
        int& line = (*m_Corner)[static_cast<int>(m_Random() % 2)];
        line += line == FirstLine || (line != LastLine && m_Random() % 2 == 0) ? 1 : -1;
        return {LinePlace(m_Corner->x), LinePlace(m_Corner->y)};
    }

    std::minstd_rand m_Random;
    Pace m_Pace;
    std::optional<glm::ivec2> m_Corner; ///< that it is heading for; none if it keeps to the square
    Vector2 m_Place, m_Goal;            ///< east and north
};

} // namespace

void Rules::Bots(GameServer& server) {
    const auto walkers = std::make_shared<std::map<PlayerId, Walker>>();
    server.OnEnter([&server, walkers](Player& player) {
        if (player.IsBot() && server.Options().SpawnOnEntry)
            Spawn(server, player, walkers->try_emplace(player.Id, player.Id).first->second.Feet());
    });
    server.OnLeave([walkers](Player& player) { walkers->erase(player.Id); });
    server.OnTick([&server, walkers, elapsed = 0.f](float seconds) mutable {
        if ((elapsed += seconds) < SyncInterval)
            return;
        for (auto& [id, walker] : *walkers)
            server.Receive(*server.Find(id), walker.Step(elapsed).Sent());
        elapsed = 0;
    });
}

} // namespace Drovik::Sandbox
