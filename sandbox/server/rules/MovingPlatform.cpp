/*
 * Shuttles one server object between two stops. The state is just a goal and the seconds since
 * departure, shared by the enter and tick handlers; position is worked out from them on demand.
 * Clients animate the ride themselves, so a broadcast goes out only when the goal flips, and a
 * newcomer gets the object where it is now, then the current move.
 */
#include "sandbox/server/rules/Placing.h"
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

constexpr uint16_t ObjectId = 1;
constexpr int32_t PlatformModel = 1009;
/// Along the square's south side, a step above the ground.
const std::array<Vector3, 2> Stops{{{-12, -63, 10.3f}, {12, -63, 10.3f}}};
constexpr float Speed = 2; ///< metres a second
constexpr float Pause = 3; ///< seconds at each stop

struct Platform {
    Vector3 Position() const { return Math::MoveTowards(Stops[1 - NextStop], Stops[NextStop], Speed * Seconds); }
    // The stops are 24 m apart, so 12 s of travel plus the pause makes a turn due at 15 s.
    bool IsDue() const { return Seconds >= Math::Distance(Stops[0], Stops[1]) / Speed + Pause; }

    Message Move() const {
        return Message(Rpc::MoveObject).U16(ObjectId).Vec(Position()).Vec(Stops[NextStop]).F32(Speed).Vec({});
    }

    size_t NextStop = 1;
    float Seconds = 0; ///< since it left the other
};

} // namespace

void Rules::MovingPlatform(GameServer& server) {
    const auto platform = std::make_shared<Platform>();
    server.OnEnter([&server, platform](Player& player) {
        server.Send(player.Id, Placing::Object(ObjectId, PlatformModel, platform->Position()));
        server.Send(player.Id, platform->Move());
    });
    server.OnTick([&server, platform](float seconds) {
        platform->Seconds += seconds;
        // Naming only `NextStop` in the assignment puts `Seconds` back to 0.
        if (platform->IsDue()) {
            *platform = {.NextStop = 1 - platform->NextStop};
            server.Broadcast(platform->Move());
        }
    });
}

} // namespace Drovik::Sandbox
