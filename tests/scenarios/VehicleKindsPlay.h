#pragma once

#include "game/players/abilities/Drive.h"
#include "game/players/characters/Character.h"
#include "game/vehicles/VehiclesPool.h"
#include "tests/harness/PlayTest.h"

namespace Drovik::Testing {

/// Vehicles of every kind that the server places, and the player sits in, to ride and fly through the client.
class VehicleKindsPlay : public PlayTest {
protected:
    /// Returns once it is loaded, has ground under it and has settled a moment.
    template <class Kind>
    Kind& Place(Sandbox::VehicleId id, const Vector3& position, int model) {
        Send(Sandbox::Rules::VehicleAdd(id, {model, Swapped(position), 0}));
        RunUntil([id] { return Vehicles::VehiclesPool::Get(id) && !Vehicles::VehiclesPool::Get(id)->IsFreezed(); });
        RunFor(1);
        return *Vehicles::VehiclesPool::Get<Kind>(id);
    }

    void Sit(Sandbox::VehicleId id, uint8_t seat = 0) {
        using Players::DriveState;
        Send(Sandbox::Message(Sandbox::Rpc::PutPlayerInVehicle).U16(id).U8(seat));
        RunUntil([seat] {
            const auto& drive = *Me().Controller()->GetAbility<Players::Drive>();
            return drive.IsActive() &&
                   drive.DriveState() == (seat == 0 ? DriveState::SitDriver : DriveState::SitPassenger);
        });
    }

    /// From now on the server hands each driver's record that our client sends back as `twin`'s, for the vehicle
    /// `twinIds` higher and `shift` away. So one client also sees itself ride as another player.
    void EchoDriving(Sandbox::PlayerId twin, Sandbox::VehicleId twinIds, const Vector3& shift) {
        Server.On(Sandbox::Packet::DriverSync, [this, twin, twinIds, shift](Sandbox::Player&, Sandbox::Reader& in) {
            Sandbox::DriverRecord record = Sandbox::DriverRecord::Read(in);
            record.Position += Swapped(shift);
            record.VehicleId += twinIds;
            Server.Find(twin)->Position = record.Position; // as the server keeps track of a player who drives
            Server.Send(Me().ID(), record.Relayed(twin));
        });
    }

    /// The vehicle and the position, in the client's axes, of each unoccupied record that the server got since the
    /// last call.
    std::vector<std::pair<Sandbox::VehicleId, Vector3>> TakeUnoccupied() {
        using namespace Sandbox;
        Client().CatchUp(Server);
        std::vector<std::pair<VehicleId, Vector3>> records;
        while (const auto message = Server.Take(Packet::UnoccupiedSync)) {
            Reader in(*message);
            const VehicleId id = in.U16();
            in.Raw(1 + 2 * 12); // seat, roll and direction
            records.emplace_back(id, Swapped(in.Vec()));
        }
        return records;
    }

    /// Degrees of heading, clockwise from north.
    static float Heading(const Vehicles::BaseVehicle& vehicle) {
        const Vector3 forward = vehicle.Object().Forward();
        return Math::Rad2Deg * std::atan2(forward.x, forward.z);
    }

    /// Degrees from one heading to another, -180 to 180: positive to the right.
    static float Turned(float from, float to) { return std::fmod(to - from + 540, 360.f) - 180; }
};

} // namespace Drovik::Testing
