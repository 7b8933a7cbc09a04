#pragma once

#include "game/players/abilities/Ability.h"
#include "game/players/abilities/PointTarget.h"

namespace Drovik::Players {

/// Walks a body that has a mover to a point. A player's own steering ends the walk.
class MoveToPoint final : public Ability {
public:
    /// Called at every stop.
    using Callback = std::function<void(bool success)>;

    MoveToPoint() : Ability({.Start = AbilityStartType::Manual, .IsConcurrent = true}) {}

    /// `speed` is `Moving`'s blend parameter; the local player picks its own. The target goes with `parent`.
    void SetTarget(const Vector3& position, float speed, bool findHeight, float findHeightOffset,
                   Callback callback = {}, Engine::SceneObject* parent = nullptr);
    /// Stops without the callback.
    void RemoveTarget();

private:
    void AbilityStarted() override;
    void Update() override;
    void UpdatePosition(float deltaTime) override;
    void UpdateRotation(float deltaTime) override;
    void AbilityStopped(bool force) override;

    float DistanceLeft();
    bool HasArrived(float groundHeight);

    PointTarget m_Target;
    GroundProbe m_Probe;
    float m_Speed = 0;
    Callback m_Callback;
    bool m_Success = false;
};

} // namespace Drovik::Players
