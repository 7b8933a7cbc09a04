#pragma once

#include "engine/physics/Rigidbody.h"

namespace Drovik {

/// Shortens the physics step, for the whole simulation, while its object's body is fast enough to pass through what
/// lies ahead within one. The vehicle that the local player drives has it.
class ReliableRigidbodyCollision final : public Engine::Component {
    void OnEnable() override;
    void OnDisable() override;

    Engine::Task<> WatchSteps();
    float SafeStepLength() const;

    Engine::Ref<Engine::Rigidbody> m_Rigidbody;
    Engine::Task<> m_Watch;
};

} // namespace Drovik
