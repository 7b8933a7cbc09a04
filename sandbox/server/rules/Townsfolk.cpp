/*
 * Peoples the square with two actors, a chatting pair of NPCs and a watchman who walks a
 * rectangle. All but the watchman stand still and are simply sent to whoever enters. His walk is
 * reckoned on the server in step with the clients, which get a new goal only at a corner; that
 * reckoning tells a newcomer where to place him.
 */
#include "sandbox/server/rules/Placing.h"
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

constexpr float Middle = 11; ///< the height of somebody who stands on the square
// NPC ids are counted apart from those of actors, which use 0 and 1 as well.
constexpr int32_t FirstTalker = 0, SecondTalker = 1, Watchman = 2;

/// The watchman's round.
const std::array<Vector3, 4> Corners{{{-16, 34, Middle}, {16, 34, Middle}, {16, 44, Middle}, {-16, 44, Middle}}};
constexpr float WalkingSpeed = 1.5f;

void Introduce(GameServer& server, PlayerId to) {
    using namespace Placing;
    // Sent in this order: an NPC has to exist before the animation that names its id.
    for (const Message& message : {
             Actor(0, 3, {-14, 26, Middle}, 200),
             Label(0, "{FFD24D}Гид\n{FFFFFF}/race: круг вокруг площади", {-14, 26, Middle + 2.2f}, 40),
             Actor(1, 4, {-30, 20, Middle}, 240),
             Npc(FirstTalker, 2, {14, 26, Middle}, 270),
             NpcLoop(FirstTalker, "ped", "idle_chat"),
             Npc(SecondTalker, 5, {15.4f, 26, Middle}, 90),
             NpcLoop(SecondTalker, "ped", "idle_chat"),
         })
        server.Send(to, message);
}

} // namespace

void Rules::Townsfolk(GameServer& server) {
    struct Round {
        // Starts at the last corner, bound for the first, 10 m away: under 7 s at this speed.
        Vector3 Position = Corners.back();
        size_t Goal = 0;

        Message GoOn() const { return Placing::NpcGoTo(Watchman, Corners[Goal], WalkingSpeed); }
    };
    const auto round = std::make_shared<Round>();

    server.OnEnter([&server, round](Player& player) {
        Introduce(server, player.Id);
        server.Send(player.Id, Placing::Npc(Watchman, 1, round->Position, 0));
        server.Send(player.Id, round->GoOn());
    });
    server.OnTick([&server, round](float seconds) {
        round->Position = Math::MoveTowards(round->Position, Corners[round->Goal], WalkingSpeed * seconds);
        // Exact comparison works because `MoveTowards` ends on the goal itself instead of stepping
        // past it.
        if (round->Position == Corners[round->Goal]) {
            round->Goal = (round->Goal + 1) % Corners.size();
            server.Broadcast(round->GoOn());
        }
    });
}

} // namespace Drovik::Sandbox
