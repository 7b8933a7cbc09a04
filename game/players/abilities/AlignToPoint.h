#pragma once

#include "game/players/abilities/Ability.h"
#include "game/players/abilities/PointTarget.h"

namespace Drovik::Players {

/// Slides and turns a body exactly into place, as beside a vehicle's door.
class AlignToPoint final : public Ability {
public:
    /// Called at every stop.
    using Callback = std::function<void(bool success)>;

    AlignToPoint() : Ability({.Start = AbilityStartType::Manual, .IsConcurrent = true}) {}

    /// Both points go with `parent`. It gives up after `timeLimit` seconds of real time.
    void SetTarget(const Vector3& position, const Vector3& lookPosition, Callback callback, Engine::SceneObject* parent,
                   float timeLimit);

private:
    void AbilityStarted() override { m_Success = false; }
    void Update() override;
    void UpdatePosition(float deltaTime) override;
    void UpdateRotation(float deltaTime) override;
    void AbilityStopped(bool force) override;

    Quaternion TargetRotation();

    PointTarget m_Target, m_LookTarget;
    double m_TimeLimit = 0;
    Callback m_Callback;
    bool m_Success = false;
};

} // namespace Drovik::Players
