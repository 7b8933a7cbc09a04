#pragma once

#include "game/players/abilities/Ability.h"
#include "game/players/abilities/PointTarget.h"

namespace Drovik::Players {

/// Carries a body that has no mover straight to a point, over the ground and through anything else.
class SimpleMoveToPoint final : public Ability {
public:
    SimpleMoveToPoint() : Ability({.Start = AbilityStartType::Manual, .UseRootMovePosition = false}) {}

    /// `speed` is in m/s.
    void SetTarget(const Vector3& position, float speed, bool findHeight, float findHeightOffset);

private:
    void FixedUpdate() override;

    Vector3 m_TargetPosition;
    Vector3 m_Velocity;
    GroundProbe m_Probe;
};

} // namespace Drovik::Players
