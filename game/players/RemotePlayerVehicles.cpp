// A remote player in a vehicle.

#include "game/players/RemotePlayer.h"
#include "game/players/abilities/Drive.h"
#include "game/players/characters/Character.h"
#include "game/vehicles/controllers/WheeledVehicle.h"

namespace Drovik::Players {

void RemotePlayer::OnEnterVehicle(uint16_t vehicleID, bool isPassenger) {
    if (IsStarted())
        Controller()->GetAbility<Drive>()->EnterVehicle(vehicleID, isPassenger);
}

void RemotePlayer::StoreDriveFullSyncData(const Network::DriveSyncData& record) {
    if (!StoreSeat(record.VehicleID, 0, record.Health, record.Armour))
        return;
    m_LastDriveSyncData = record;
    Vehicle->OnReceiveDriveSync(record);
    Vehicle->Health = record.VehicleHealth;
}

void RemotePlayer::StorePassengerFullSyncData(const Network::PassengerSyncData& record) {
    StoreSeat(record.VehicleID, record.SeatFlags, record.Health, record.Armour);
}

bool RemotePlayer::StoreSeat(uint16_t vehicleID, uint8_t seat, uint8_t health, uint8_t armour) {
    if (!NetworkUpdate() || !Controller())
        return false;
    SetHealth(health);
    SetArmour(armour);
    const auto sitsThere = [&] { return Vehicle && Vehicle->ID == vehicleID && DriveSeat() == seat; };
    if (!sitsThere())
        PutInVehicle(vehicleID, seat);
    return sitsThere();
}

void RemotePlayer::UpdateInVehicle() {
    // Once it is out again, the place where it got in must not draw it back.
    ForgetOnFootRecord(Object().Position(), Math::EulerAngles(Object().Rotation()).y);
    Character& body = *Controller();
    body.SetMovementInput(0, 0);
    if (!IsDriver())
        return;
    body.SetKeys(m_LastDriveSyncData.Keys);
    if (const auto* wheeled = dynamic_cast<Vehicles::WheeledVehicle*>(Vehicle.Get())) {
        auto& physics = wheeled->Physics();
        physics.SteerInput = Math::Clamp(FromAnalog(m_LastDriveSyncData.LeftRightAnalog), -1, 1);
        physics.ThrottleInput = body.Keys[PadKeys::KEY_SPRINT];
        physics.BrakeInput = body.Keys[PadKeys::KEY_JUMP];
        physics.HandBrakeInput = body.Keys[PadKeys::KEY_HANDBRAKE];
    }
}

} // namespace Drovik::Players
