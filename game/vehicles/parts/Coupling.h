#pragma once

#include "engine/physics/BallJoint.h"
#include "game/vehicles/parts/VehiclePart.h"

namespace Drovik::Vehicles {

class Automobile;
class WheeledVehicle;

/// One vehicle pulling another. The joint and the trailer's `AttachedTo` last exactly as long as this does, and the
/// car drops it when the joint breaks or either vehicle goes.
class Coupling final : public Engine::Trackable {
public:
    /// Moves the trailer, if it isn't in place yet, so that the anchors meet.
    Coupling(Automobile& car, WheeledVehicle& trailer, const Engine::BallJoint::Settings& joint);
    ~Coupling();

    WheeledVehicle& Trailer() const { return *m_Trailer; }

private:
    void SetHeld(bool held);

    Engine::Ref<Automobile> m_Car;
    Engine::Ref<WheeledVehicle> m_Trailer;
    Engine::Ref<Engine::BallJoint> m_Joint;
    bool m_Collide;
    std::vector<Engine::Ref<Engine::Collider>> m_CarColliders;
    std::vector<Engine::Ref<Engine::Collider>> m_TrailerColliders;
};

/// A truck's fifth wheel. It couples a trailer whose hookup touches it.
class TruckSaddle final : public VehiclePart {
public:
    explicit TruckSaddle(Automobile& truck);

    Engine::BallJoint::Settings JointTo(const Hookup& hookup) const;
    void PlaySound(bool attached);

private:
    void OnCreate() override;
    void OnContact(Engine::Collider& other);

    Engine::Ref<Automobile> m_Automobile;
};

/// The link by which a car without a saddle tows another car.
namespace VehicleTowing {

/// In the car's own space.
Vector3 GetTowBarPos(const Automobile& car);
Vector3 GetTowHitchPos(const Automobile& car);

Engine::BallJoint::Settings JointBetween(const Automobile& car, const Automobile& towed);

} // namespace VehicleTowing
} // namespace Drovik::Vehicles
