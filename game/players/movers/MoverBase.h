#pragma once

#include "game/players/movers/ICharacterMovement.h"
#include "game/players/movers/MoverMath.h"

namespace Drovik::Players {

/// What both movers keep alike: the capsule, the velocity that abilities leave on it, and the forces for the next step.
class MoverBase : public Engine::Component, public ICharacterMovement {
public:
    Engine::Component& AsComponent() override { return *this; }
    Engine::CapsuleCollider& Collider() const override { return *m_Collider; }

    Vector3 Velocity() const override { return m_Velocity; }
    void SetVelocity(const Vector3& velocity) override { m_Velocity = velocity; }
    void AddOneUpdateForce(const Vector3& force) override { m_Forces.AddForOneUpdate(force); }

protected:
    Engine::Ref<Engine::CapsuleCollider> m_Collider;
    Vector3 m_Velocity;
    MoverMath::PendingForces m_Forces;
};

} // namespace Drovik::Players
