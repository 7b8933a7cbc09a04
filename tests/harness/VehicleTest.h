#pragma once

#include "game/vehicles/VehiclesPool.h"
#include "game/world/stream/WorldStream.h"
#include "sandbox/server/rules/Rules.h"
#include "tests/harness/GameTest.h"
#include "tests/support/Obstacles.h"

namespace Drovik::Testing {

/// A game with a player who has joined, for whom the test's server places vehicles.
class VehicleTest : public GameTest {
protected:
    /// Keeps the ground of the square loaded, whether the player has spawned or not.
    VehicleTest() { WorldStream::CreateTargetObject({}, 0, false); }

    void Send(const Sandbox::Message& message) { Servers.Game().Send(m_Player, message); }

    /// Runs frames, without letting time pass, until the client has handled all that was sent.
    void Deliver() {
        const std::string marker = fmt::format("delivered {}.", ++m_Deliveries);
        Send(Sandbox::Rules::ChatLine(marker));
        RunUntil([&] { return Page().CountScripts(marker) > 0; }, 0);
    }

    /// Returns once it is loaded and has ground under it.
    template <class Kind = Vehicles::BaseVehicle>
    Kind& Place(Sandbox::VehicleId id, const Sandbox::Vehicle& vehicle) {
        Send(Sandbox::Rules::VehicleAdd(id, vehicle));
        Deliver();
        RunUntil([id] { return Vehicles::VehiclesPool::Get(id) && !Vehicles::VehiclesPool::Get(id)->IsFreezed(); });
        return dynamic_cast<Kind&>(*Vehicles::VehiclesPool::Get(id));
    }

    const Sandbox::PlayerId m_Player = LaunchAndJoin();

private:
    int m_Deliveries = 0;
};

} // namespace Drovik::Testing
