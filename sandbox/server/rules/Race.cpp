/*
 * Runs timed laps around the square, for several players at once and independently. Stepping into
 * the start or typing "/race" opens a lap; the ticks then add time and compare the player's
 * position with the next marker until the last one is reached. One `Course`, shared by the
 * handlers, holds the laps, and having an entry there is what makes a player a racer.
 */
#include "sandbox/server/rules/Placing.h"
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

/// Clockwise along the streets around the square.
const std::array<Vector3, 6> Route{
    {{30, 75, 10}, {75, 30, 10}, {75, -75, 10}, {-75, -75, 10}, {-75, 75, 10}, {0, 75, 10}}};
constexpr float Radius = 5;

/// Whoever steps into it begins the race.
const Vector3 Start{-20, 26, 10};
constexpr float StartRadius = 1.5f;

struct Lap {
    size_t Next = 0;
    float Seconds = 0;
};

// Compares on the ground plane only, so height doesn't matter.
bool IsIn(const Player& player, const Vector3& place, float radius) {
    return Math::Distance(Vector2(player.Position), Vector2(place)) < radius;
}

class Course {
public:
    explicit Course(GameServer& server) : m_Server(server) {}

    void ShowStart(const Player& player) {
        m_Server.Send(player.Id, Message(Rpc::SetCheckpoint).Vec(Start).F32(StartRadius));
    }

    // Also serves a racer who types "/race" again: the lap is overwritten, back to the first
    // marker and 0 seconds.
    void Begin(const Player& player) {
        m_Server.Send(player.Id, Message(Rpc::DisableCheckpoint));
        m_Server.Send(player.Id, Rules::ChatLine("Круг вокруг площади: первая метка на северной улице"));
        ShowNext(player, m_Laps[player.Id] = {});
    }

    // Does nothing for a player without a lap. On leaving it keeps a later player with the same id
    // from inheriting one.
    void Forget(const Player& player) { m_Laps.erase(player.Id); }

    void Tick(float seconds) {
        for (const Player* player : m_Server.Players()) {
            // Racers are looked up first, so that crossing the start in mid-lap doesn't restart
            // it. Bots never set off this way.
            if (const auto lap = m_Laps.find(player->Id); lap != m_Laps.end())
                Advance(*player, lap->second, seconds);
            else if (!player->IsBot() && IsIn(*player, Start, StartRadius))
                Begin(*player);
        }
    }

private:
    void Advance(const Player& player, Lap& lap, float seconds) {
        lap.Seconds += seconds;
        if (!IsIn(player, Route[lap.Next], Radius))
            return;
        // With six markers, reaching the one at index 5 makes `Next` 6, which ends the lap;
        // `Route` must not be indexed with it.
        if (++lap.Next < Route.size())
            return ShowNext(player, lap);
        // The time has to be read before `Forget`, which erases the entry that `lap` refers to.
        m_Server.Broadcast(Rules::ChatLine(fmt::format("{}: круг за {:.1f} с", player.Name, lap.Seconds)));
        m_Server.Send(player.Id, Message(Rpc::DisableRaceCheckpoint));
        Forget(player);
        ShowStart(player);
    }

    // The modulo matters at the last marker: index 5 points on to index 0.
    void ShowNext(const Player& player, const Lap& lap) {
        m_Server.Send(player.Id,
                      Placing::RaceCheckpoint(Route[lap.Next], Route[(lap.Next + 1) % Route.size()], Radius));
    }

    // A reference, so the server must outlive the handlers that share this object.
    GameServer& m_Server;
    std::map<PlayerId, Lap> m_Laps;
};

} // namespace

void Rules::Race(GameServer& server) {
    const auto course = std::make_shared<Course>(server);
    server.OnEnter([course](Player& player) { course->ShowStart(player); });
    server.OnLeave([course](Player& player) { course->Forget(player); });
    server.OnTick([course](float seconds) { course->Tick(seconds); });
    server.OnCommand(
        "/race", [course](Player& player, std::string_view) { course->Begin(player); },
        "/race — круг вокруг площади по меткам, на время");
}

} // namespace Drovik::Sandbox
