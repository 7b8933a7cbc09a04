// A remote player in a vehicle.

#include "game/physics/AirplaneController.h"
#include "game/physics/ShipController.h"
#include "game/players/RemotePlayer.h"
#include "game/players/abilities/Drive.h"
#include "game/players/characters/Character.h"
#include "game/vehicles/controllers/WheeledVehicle.h"

namespace Drovik::Players {
namespace {

/// Gives the driver's controls, as his record has them, to the vehicle of each kind; the keys are on the body already.
/// A helicopter is given none: the records alone move it.
void FeedVehicle(Vehicles::BaseVehicle& vehicle, const Character& body, float steering, float stick) {
    if (auto* wheeled = dynamic_cast<Vehicles::WheeledVehicle*>(&vehicle)) {
        auto& physics = wheeled->Physics();
        physics.SteerInput = steering;
        physics.ThrottleInput = body.Keys[PadKeys::KEY_SPRINT];
        physics.BrakeInput = body.Keys[PadKeys::KEY_JUMP];
        physics.HandBrakeInput = body.Keys[PadKeys::KEY_HANDBRAKE];
    } else if (auto* boat = dynamic_cast<Velmont::Keelwater::PoweredShipController*>(&vehicle)) {
        boat->Input.SetSteering(steering);
    } else if (auto* aeroplane = dynamic_cast<Kestova::AirplaneController*>(&vehicle)) {
        // Its pilot's record carries the stick, as the two axes that fly it; its surfaces are seen to follow.
        aeroplane->input.pitch = stick;
        aeroplane->input.roll = -steering;
    }
}

} // namespace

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
    const auto axis = [](uint16_t analog) { return Math::Clamp(FromAnalog(analog), -1, 1); };
    FeedVehicle(*Vehicle, body, axis(m_LastDriveSyncData.LeftRightAnalog), axis(m_LastDriveSyncData.UpDownAnalog));
}

} // namespace Drovik::Players
