#pragma once

#include "game/core/ICameraTarget.h"

namespace Drovik {

/// Base of whatever the server places and moves as a body: actors, players and vehicles.
class Entity : public Engine::Component, public ICameraTarget {
public:
    Engine::SceneObject& Transform() const final { return Object(); }
    Vector3 Velocity() const override { return {}; }
    bool AllowedRecentering() const override { return true; }

    /// It is frozen while it holds any reason. An `accumulated` one counts each time it is added.
    virtual void ToggleFreeze(std::string_view type, bool status, bool accumulated);
    bool IsFreezed() const { return !m_FreezeTypes.empty(); }

    /// Moves it, first waiting frozen for the ground there if it is of a kind that could fall through. A later move
    /// ends that wait. Fails for a place that is outside the world.
    virtual Engine::Task<> SetPosition(Vector3 position, bool findHeight);
    /// Ends the wait of a pending move, which is then made at once.
    void ResetPositionChange();

protected:
    /// How far around the destination collision must be loaded first; nothing if the move needn't wait.
    virtual std::optional<float> IsNeedLoadCollision(const Vector3&) const { return std::nullopt; }
    /// Moves `position` onto the ground, if there is any.
    virtual bool FindGround(Vector3&) const { return false; }

    /// An override must call it.
    void OnDestroy() override;

private:
    std::vector<std::string> m_FreezeTypes;
    Engine::Ref<Engine::SceneObject> m_CollisionTargetObject; ///< makes the stream load a pending move's destination
    uint64_t m_MovesBegun = 0;
    uint64_t m_LastMoveMade = 0;
};

} // namespace Drovik
