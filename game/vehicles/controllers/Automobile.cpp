/*
 * A car adds towing, a number plate, a bonnet and a boot to the wheeled vehicle. A tow link is a
 * Coupling owned by the towing car: AttachTrailer makes it once the two are found to fit,
 * DetachTrailer drops it, and OnCouplingChanged then plays the saddle's sound and announces the
 * new length. Drive records from the network call both, so that the link follows the trailer id
 * they carry.
 */
#include "game/vehicles/controllers/Automobile.h"

#include "game/vehicles/VehiclesPool.h"
#include "game/vehicles/parts/LicensePlate.h"

namespace Drovik::Vehicles {
namespace {

// A model without this lid passes null, and nothing happens.
void SetOpened(VehicleHingePart* part, bool opened, float speed) {
    if (part && opened)
        part->Open(speed);
    else if (part)
        part->Close(speed);
}

} // namespace

void Automobile::OnCreate() {
    WheeledVehicle::OnCreate();
    Object().Add<Parts::LicensePlate>().Setup(*this);
    // The handbrake holds the rear wheels only.
    for (WheelPhysics* wheel : Physics().Wheels())
        wheel->CanHandBrake = !wheel->IsFront();
    // Asleep, a vehicle has no weight and its wheels hold nothing, so both ends of a tow link must stay awake.
    Physics().OnCacheData.Subscribe(*this, [this] { Physics().AllowedSleep = !m_Coupling && !AttachedTo; });
}

void Automobile::OnDestroy() {
    WheeledVehicle::OnDestroy();
    // Reset directly and not through DetachTrailer, so a car being destroyed plays no sound and
    // raises no length event.
    m_Coupling.reset();
}

void Automobile::InstallComponent(const VehicleModelData::TransformComponentData& component) {
    if (component.Type == VehicleModelData::TransformComponentType::Misc && HasTruckSaddle())
        m_TruckSaddle = component.Transform->Add<TruckSaddle>(*this);
    else
        WheeledVehicle::InstallComponent(component);
}

void Automobile::OnHandlingsUpdate() {
    WheeledVehicle::OnHandlingsUpdate();
    // A third of the forward speed, kept within 10 to 50: 90 gives 30, 24 gives 10 and 210 gives
    // 50.
    Physics().MaxSpeedReverse = Math::Clamp(Physics().MaxSpeedForward / 3, 10, 50);
    Physics().TireFrictionBalance = Math::Clamp(Handling().TractionBias, 0, 0.5f);
}

float Automobile::Length() const {
    // Only half of the trailer's length is added: a car of 5 m with a trailer of 8 m counts as 9
    // m.
    return WheeledVehicle::Length() + (Trailer() ? Trailer()->Length() / 2 : 0);
}

void Automobile::SetBonnetOpened(bool opened, float speed) {
    SetOpened(Bonnet.Get(), opened, speed);
}

void Automobile::SetBootOpened(bool opened, float speed) {
    SetOpened(Boot.Get(), opened, speed);
}

// With a saddle only a trailer that has a hookup fits; without one only another Automobile does.
// Nothing is returned if they don't fit.
std::optional<Engine::BallJoint::Settings> Automobile::JointTo(WheeledVehicle& trailer) const {
    if (m_TruckSaddle) {
        const auto* hookup = trailer.Object().GetInChildren<Hookup>();
        return hookup ? std::optional(m_TruckSaddle->JointTo(*hookup)) : std::nullopt;
    }
    const auto* car = dynamic_cast<const Automobile*>(&trailer);
    return car ? std::optional(VehicleTowing::JointBetween(*this, *car)) : std::nullopt;
}

// Climbs the chain of towing cars: if A tows B and B tows C, then C is towed by A as well.
bool Automobile::IsTowedBy(const WheeledVehicle& vehicle) const {
    return AttachedTo && (AttachedTo.Get() == &vehicle || AttachedTo->IsTowedBy(vehicle));
}

void Automobile::AttachTrailer(WheeledVehicle& trailer) {
    const auto joint = JointTo(trailer);
    // The last test prevents a ring, in which a car would tow one that already pulls it.
    if (!joint || &trailer == this || &trailer == Trailer() || IsTowedBy(trailer))
        return;
    // Both ends are freed first, since a car tows one trailer at a time and a trailer has one car.
    DetachTrailer();
    if (trailer.AttachedTo)
        trailer.AttachedTo->DetachTrailer();
    m_Coupling = std::make_unique<Coupling>(*this, trailer, *joint);
    OnCouplingChanged();
}

void Automobile::DetachTrailer() {
    if (!m_Coupling)
        return;
    m_Coupling.reset();
    OnCouplingChanged();
}

void Automobile::OnCouplingChanged() {
    if (m_TruckSaddle)
        m_TruckSaddle->PlaySound(m_Coupling != nullptr);
    OnLengthChanged.Raise();
}

void Automobile::OnReceiveDriveSync(const Network::DriveSyncData& record) {
    WheeledVehicle::OnReceiveDriveSync(record);
    // 0 means no trailer. An id whose vehicle isn't there yet changes nothing, and a later record
    // can make the link. The present trailer is skipped, so repeated records don't couple it
    // again.
    if (record.TrailerID == 0)
        DetachTrailer();
    else if (auto* trailer = VehiclesPool::Get<WheeledVehicle>(record.TrailerID); trailer && trailer != Trailer())
        AttachTrailer(*trailer);
}

} // namespace Drovik::Vehicles
