#include "game/vehicles/parts/Coupling.h"

#include "game/vehicles/VehicleManager.h"
#include "game/vehicles/controllers/Automobile.h"

namespace Drovik::Vehicles {
namespace {

using Engine::BallJoint;

constexpr float TowGap = 0.25f; ///< metres from a car's end to its end of the link
/// The link counts the towing car twice as heavy as it is, so that the towed car follows rather than jerks it about.
constexpr float TowingMassScale = 0.5f;

/// The solver would close a wide gap with a jerk that throws both vehicles or breaks the joint.
void BringTogether(const Engine::Rigidbody& car, Engine::Rigidbody& trailer, const BallJoint::Settings& joint) {
    constexpr float LargestTurn = 90, Nearby = 1.5f;
    const Vector3 anchor = car.Position() + car.Rotation() * joint.Anchor;
    const auto gap = [&] { return anchor - (trailer.Position() + trailer.Rotation() * joint.ConnectedAnchor); };
    if (Math::Length(gap()) > Nearby || Math::Angle(car.Rotation(), trailer.Rotation()) > LargestTurn) {
        trailer.SetRotation(car.Rotation());
        trailer.SetVelocity(car.Velocity());
    }
    trailer.SetPosition(trailer.Position() + gap());
}

} // namespace

Coupling::Coupling(Automobile& car, WheeledVehicle& trailer, const BallJoint::Settings& joint)
    : m_Car(car),
      m_Trailer(trailer),
      m_Collide(joint.EnableCollision),
      m_CarColliders(CollidersBelow(car.Object())),
      m_TrailerColliders(CollidersBelow(trailer.Object())) {
    BringTogether(car.Rigidbody(), trailer.Rigidbody(), joint);
    m_Joint = car.Object().Add<BallJoint>(joint);
    m_Joint->OnBreak.Subscribe(*this, [&car] { car.DetachTrailer(); });
    trailer.OnDestroyed.Subscribe(*this, [&car] { car.DetachTrailer(); });
    SetHeld(true);
}

Coupling::~Coupling() {
    if (m_Joint)
        m_Joint->Destroy();
    if (m_Car && m_Trailer)
        SetHeld(false);
}

void Coupling::SetHeld(bool held) {
    m_Trailer->AttachedTo = held ? m_Car : nullptr;
    if (!m_Collide) // the joint sees to the two bodies, but not to a door that opens
        IgnoreCollisions(m_CarColliders, m_TrailerColliders, held);
}

TruckSaddle::TruckSaddle(Automobile& truck)
    : VehiclePart(VehiclePartType::Misc, VehiclePartSide::None), m_Automobile(truck) {}

void TruckSaddle::OnCreate() {
    VehiclePart::OnCreate();
    AddCouplingTrigger().OnTriggerEnter().Subscribe(*this, &TruckSaddle::OnContact);
}

void TruckSaddle::OnContact(Engine::Collider& other) {
    const auto* hookup = other.Object().Get<Hookup>();
    auto* trailer = hookup ? dynamic_cast<WheeledVehicle*>(&hookup->Vehicle()) : nullptr;
    // The trailer of a passing truck is not to be had.
    if (trailer && !m_Automobile->Trailer() && !trailer->AttachedTo)
        m_Automobile->AttachTrailer(*trailer);
}

BallJoint::Settings TruckSaddle::JointTo(const Hookup& hookup) const {
    return {.ConnectedBody = hookup.Vehicle().Rigidbody(),
            .Anchor = Vehicle().Object().InverseTransformPoint(Object().Position()),
            .ConnectedAnchor = hookup.Vehicle().Object().InverseTransformPoint(hookup.Object().Position()),
            .Limits = Vector3(10, 110, 20),
            .BreakForce = 500000};
}

void TruckSaddle::PlaySound(bool attached) {
    constexpr float SoundDistance = 50;
    const auto& sounds = VehicleManager::Sounds();
    Vehicle().PlaySound(Object(), SoundDistance, attached ? sounds.TrailerAttach : sounds.TrailerDetach);
}

Vector3 VehicleTowing::GetTowBarPos(const Automobile& car) {
    constexpr int TowTruckModel = 525;
    const float crane = car.ModelInfo().ID == TowTruckModel ? 0.35f : 0;
    return {0, car.Physics().VehicleFrame().BaseHeight + crane, car.CollidersBounds.Min.z - TowGap};
}

Vector3 VehicleTowing::GetTowHitchPos(const Automobile& car) {
    return {0, car.Physics().VehicleFrame().BaseHeight, car.CollidersBounds.Max.z + TowGap};
}

BallJoint::Settings VehicleTowing::JointBetween(const Automobile& car, const Automobile& towed) {
    return {.ConnectedBody = towed.Rigidbody(),
            .Anchor = GetTowBarPos(car),
            .ConnectedAnchor = GetTowHitchPos(towed),
            .EnableCollision = true,
            .MassScale = TowingMassScale};
}

} // namespace Drovik::Vehicles
