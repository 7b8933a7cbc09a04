#include "sandbox/content/town/Layout.h"
#include "sandbox/server/SyncRecords.h"
#include "sandbox/server/Weapons.h"
#include "sandbox/server/rules/Brawl.h"
#include "sandbox/server/rules/Rules.h"

#include <random>
#include <variant>

namespace Drovik::Sandbox {
namespace {

constexpr float SyncInterval = 0.03f; ///< seconds
constexpr float RespawnDelay = 4;     ///< seconds that a bot lies dead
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

    OnFootRecord Step(GameServer& server, float seconds) {
        if (const std::optional<Brawl::Move> move = m_Brawl.Step(server, Middle(), seconds))
            return Fight(*move, seconds);
        if (m_Place == m_Goal)
            m_Goal = NextGoal();
        return Head(m_Goal, m_Pace, seconds);
    }

    /// Only those who keep to the square stand up for themselves.
    void Provoke(PlayerId attacker) {
        if (!m_Corner)
            m_Brawl.Provoke(attacker);
    }

private:
    Vector3 Middle() const { return Feet() + Vector3(0, 0, Player::HeightOffset); }

    OnFootRecord Head(const Vector2& goal, const Pace& pace, float seconds) {
        const Vector2 heading = Math::Normalize(goal - m_Place);
        m_Place = Math::MoveTowards(m_Place, goal, pace.Speed * seconds);
        return {.Input = pace.Input,
                .Position = Middle(),
                .Rotation = glm::angleAxis(std::atan2(heading.x, heading.y), Vector3(0, 0, 1)),
                .Weapon = Weapons::Fist,
                .Speed = Vector3(heading * pace.Speed / TicksPerSecond, 0)};
    }

    /// Runs up to the foe, or stands facing it and punches.
    OnFootRecord Fight(const Brawl::Move& move, float seconds) {
        const Vector2 towards = Math::Normalize(move.Foe - m_Place);
        if (move.Closing)
            return Head(move.Foe - towards * Brawl::Reach, Run, seconds);
        OnFootRecord record = Head(m_Place + towards, {0, {}}, seconds);
        record.Input.Keys = move.Keys;
        return record;
    }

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
    Brawl m_Brawl;
};

/// Drives from node to node of the streets, in the right-hand lane, taking a turn at random at each junction.
class Motorist {
public:
    static constexpr int Model = 400;

    explicit Motorist(PlayerId id) : m_Random(id + 1u) {
        m_Random.discard(4);
        do
            m_From = m_Random() % Streets().size();
        while (Math::Length(PlaceOf(m_From)) > Town::TileSize); // near the square, where it will be seen
        m_To = Streets()[m_From].Links.front();
        m_Place = InLane(m_From);
        m_Heading = Math::Normalize(InLane(m_To) - m_Place);
    }

    Vector3 Position() const { return {m_Place, Town::RoadHeight + 0.75f}; }

    DriverRecord Step(GameServer&, float seconds) {
        constexpr float Speed = 9, TurningRadius = 4.5f, LookAhead = 5, WheelLock = 128, VehicleTicksPerSecond = 51;
        if (Math::Distance(m_Place, InLane(m_To)) < LookAhead + Town::LaneOffset)
            ChooseNextNode();

        const Vector2 wanted = InLane(m_To) - m_Place;
        const float offCourse =
            std::atan2(m_Heading.y * wanted.x - m_Heading.x * wanted.y, Math::Dot(m_Heading, wanted));
        const float steering = Math::Clamp(offCourse * 2, -1, 1);
        const float yaw = std::atan2(m_Heading.x, m_Heading.y) + steering * Speed / TurningRadius * seconds;
        m_Heading = {std::sin(yaw), std::cos(yaw)};
        m_Place += m_Heading * Speed * seconds;
        return {
            .VehicleId = Car,
            .Input = {.LeftRight = static_cast<uint16_t>(RoundTo<int16_t>(steering * WheelLock)), .Keys = SprintKey},
            .Rotation = glm::angleAxis(yaw, Vector3(0, 0, 1)),
            .Position = Position(),
            .Speed = Vector3(m_Heading * Speed / VehicleTicksPerSecond, 0)};
    }

    VehicleId Car = 0;

private:
    static const std::vector<Town::StreetNode>& Streets() {
        static const std::vector<Town::StreetNode> streets = Town::StreetGraph();
        return streets;
    }

    static Vector2 PlaceOf(size_t node) { return {Streets()[node].Position.x, Streets()[node].Position.z}; }

    Vector2 InLane(size_t node) const {
        const Vector2 along = Math::Normalize(PlaceOf(m_To) - PlaceOf(m_From));
        return PlaceOf(node) + Vector2(along.y, -along.x) * Town::LaneOffset;
    }

    void ChooseNextNode() {
        std::vector<int> ways = Streets()[m_To].Links;
        if (ways.size() > 1)
            std::erase(ways, m_From);
        m_From = std::exchange(m_To, ways[m_Random() % ways.size()]);
    }

    std::minstd_rand m_Random;
    size_t m_From = 0, m_To = 0;
    Vector2 m_Place, m_Heading; ///< east and north
};

using Bot = std::variant<Walker, Motorist>;

/// Now and then one of the walkers says something, over its head.
class Chatter {
public:
    void Tick(GameServer& server, const std::map<PlayerId, Bot>& bots, float seconds) {
        constexpr float Interval = 7; // seconds
        constexpr std::string_view Lines[]{"Привет!",
                                           "Хорошая погода сегодня.",
                                           "{FFD24A}Кто видел мою машину?",
                                           "Пойду на набережную.",
                                           "Осторожно, машины!",
                                           "Hello there!"};
        if ((m_Elapsed += seconds) < Interval || bots.empty())
            return;
        m_Elapsed = 0;
        auto speaker = bots.begin();
        std::advance(speaker, m_Random() % bots.size());
        if (std::holds_alternative<Walker>(speaker->second))
            server.Broadcast(Rules::ChatBubble(speaker->first, Lines[m_Random() % std::size(Lines)]), speaker->first);
    }

private:
    std::minstd_rand m_Random{7};
    float m_Elapsed = 0;
};

Bot Launch(GameServer& server, Player& player) {
    constexpr int OneDriverIn = 5;
    if (player.Id % OneDriverIn != OneDriverIn - 1) {
        const Walker walker(player.Id);
        Rules::Spawn(server, player, walker.Feet());
        return walker;
    }
    Motorist motorist(player.Id);
    motorist.Car =
        Rules::AddVehicle(server, {Motorist::Model, motorist.Position(), 0, static_cast<uint8_t>(player.Id + 2)});
    Rules::Spawn(server, player, motorist.Position());
    return motorist;
}

/// A walker that a shot has killed lies there for a while, and then the server spawns it again, as its client would.
void Shoot(GameServer& server, std::map<PlayerId, Bot>& bots, std::map<PlayerId, float>& fallen, Player& shooter,
           Reader& in) {
    const BulletRecord shot = Rules::ReadShot(server, in);
    const auto bot = shot.HitType == BulletRecord::Target::Player ? bots.find(shot.HitId) : bots.end();
    Walker* walker = bot != bots.end() ? std::get_if<Walker>(&bot->second) : nullptr; // a car shields a driver
    if (!walker || server.Find(shot.HitId)->Health <= 0)
        return;
    Player& victim = *server.Find(shot.HitId);
    Rules::Hurt(server, victim, Weapons::Damage(shot.Weapon));
    walker->Provoke(shooter.Id);
    if (victim.Health > 0)
        return;
    constexpr uint8_t NoReason = 255;
    constexpr PlayerId NoKiller = UINT16_MAX;
    server.Receive(victim, Message(Rpc::Death).U8(NoReason).U16(NoKiller));
    fallen[victim.Id] = RespawnDelay;
}

/// Those who are alive send their records; those who have lain long enough rise where they first came.
void StepAll(GameServer& server, std::map<PlayerId, Bot>& bots, std::map<PlayerId, float>& fallen, float seconds) {
    for (auto& [id, bot] : bots) {
        Player& player = *server.Find(id);
        if (const auto lying = fallen.find(id); lying != fallen.end()) {
            if ((lying->second -= seconds) > 0)
                continue;
            fallen.erase(lying);
            bot = Walker(id);
            Rules::Spawn(server, player, player.SpawnPoint);
        }
        server.Receive(player, std::visit(
                                   [&](auto& kind) {
                                       auto record = kind.Step(server, seconds);
                                       record.Health = RoundTo<uint8_t>(player.Health);
                                       return record.Sent();
                                   },
                                   bot));
    }
}

} // namespace

void Rules::Bots(GameServer& server) {
    const auto bots = std::make_shared<std::map<PlayerId, Bot>>();
    const auto fallen = std::make_shared<std::map<PlayerId, float>>(); ///< seconds until each rises
    server.OnEnter([&server, bots](Player& player) {
        if (player.IsBot() && server.Options().SpawnOnEntry)
            bots->emplace(player.Id, Launch(server, player));
    });
    server.OnLeave([bots, fallen](Player& player) {
        bots->erase(player.Id);
        fallen->erase(player.Id);
    });
    server.On(Packet::BulletSync,
              [&server, bots, fallen](Player& shooter, Reader& in) { Shoot(server, *bots, *fallen, shooter, in); });
    server.OnTick([&server, bots, fallen, elapsed = 0.f, chatter = Chatter()](float seconds) mutable {
        chatter.Tick(server, *bots, seconds);
        if ((elapsed += seconds) < SyncInterval)
            return;
        StepAll(server, *bots, *fallen, elapsed);
        elapsed = 0;
    });
}

} // namespace Drovik::Sandbox
