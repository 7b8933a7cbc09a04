#pragma once

#include "ServerTest.h"
#include "sandbox/server/SyncRecords.h"

#include <ranges>

namespace Drovik::Testing {

constexpr float Tick = 0.3f; ///< seconds, longer than the players' streaming interval

/// A vehicle that a client is shown.
struct Added {
    Sandbox::VehicleId Id;
    int32_t Model;
    Vector3 Position;
    float Angle;
};

inline Added ReadAdded(Sandbox::Reader in) {
    const Sandbox::VehicleId id = in.U16();
    const int32_t model = in.I32();
    const Vector3 position = in.Vec();
    return {id, model, position, in.F32()};
}

inline void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_LT(Math::Distance(actual, expected), 1e-3f) << actual.x << ' ' << actual.y << ' ' << actual.z;
}

/// Two clients that have spawned and stand at one place on the wire, with the vehicles and their relay: one brings
/// vehicles, the other watches.
class BringingVehicles : public ServerTest {
protected:
    explicit BringingVehicles(const Vector3& place)
        : ServerTest({Sandbox::Rules::Chat, Sandbox::Rules::SyncRelay, Sandbox::Rules::Spawning,
                      Sandbox::Rules::Vehicles, Sandbox::Rules::Streaming},
                     true) {
        for (WireClient* client : {&m_Player, &m_Watcher}) {
            client->Send(Sandbox::Message(Sandbox::Rpc::Spawn));
            StandAt(*client, place);
            // The cars parked on the square came and went while the clients were on their way.
            client->Drain(Sandbox::Rpc::WorldVehicleAdd);
            client->Drain(Sandbox::Rpc::WorldVehicleRemove);
        }
    }

    void StandAt(WireClient& client, const Vector3& position) {
        client.Send(Sandbox::OnFootRecord{.Position = position}.Sent());
        client.Flush(Tick);
    }

    /// The next vehicle that the client is shown, other than those parked on the square.
    Added ExpectBrought(WireClient& client, int32_t model) {
        for (;;) {
            const Added added = ReadAdded(client.Expect(Sandbox::Rpc::WorldVehicleAdd, Tick));
            if (!m_Parked.contains(added.Id)) {
                EXPECT_EQ(added.Model, model);
                return added;
            }
        }
    }

    /// The text of the next chat line that the client is sent.
    std::string ExpectLine(WireClient& client) {
        Sandbox::Reader line = client.Expect(Sandbox::Rpc::ClientMessage);
        line.U32();
        return line.Str32();
    }

    size_t VehicleCount() {
        const auto lock = m_Server.Lock();
        return m_Server.Vehicles.size();
    }

    std::vector<Sandbox::VehicleId> Removed(WireClient& client) {
        std::vector<Sandbox::VehicleId> ids;
        for (const Sandbox::Message& removal : client.Drain(Sandbox::Rpc::WorldVehicleRemove))
            ids.push_back(Sandbox::Reader(removal).U16());
        return ids;
    }

    const std::set<Sandbox::VehicleId> m_Parked = [this] {
        const auto lock = m_Server.Lock();
        const auto ids = std::views::keys(m_Server.Vehicles);
        return std::set<Sandbox::VehicleId>(ids.begin(), ids.end());
    }();
    WireClient m_Player{m_Server, "Player"}, m_Watcher{m_Server, "Watcher"};
};

} // namespace Drovik::Testing
