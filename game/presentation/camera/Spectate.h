#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "game/core/Entity.h"

namespace Drovik {

enum class SpectateType { Player, Vehicle };

enum class SpectateLoadingStatus {
    None,    ///< the target isn't being loaded yet
    Loading, ///< the world is streaming in around it
    Loaded,  ///< its collision is there, and the camera may follow it
};

/// Watches a player or a vehicle that the server names, once the world around it has streamed in. It lives on the
/// main camera's object while the local player spectates.
class Spectate final : public Engine::Component {
public:
    static constexpr uint16_t NoTarget = 0xFFFF;
    /// How long a target may take to appear and stream in before it is given up, in seconds of real time.
    static constexpr double GiveUpAfter = 30;

    /// The one on the main camera that isn't being destroyed, if any.
    static Spectate* Current();
    static Spectate& GetOrAdd();

    /// Naming the present target again changes nothing.
    void SetTarget(SpectateType type, uint16_t id);

    SpectateType Type() const { return m_Type; }
    uint16_t TargetID() const { return m_TargetID; }
    SpectateLoadingStatus LoadingStatus() const { return m_LoadingStatus; }

private:
    void Update() override;
    void OnDestroy() override;

    Entity* FindTarget() const;
    Engine::Task<> LoadTarget(Engine::Ref<Entity> target);
    void RemoveTarget();
    /// Whether the target is one that the world streams around for its own sake already.
    bool IsOwnStreamTarget() const;

    SpectateType m_Type = SpectateType::Player;
    uint16_t m_TargetID = NoTarget;
    Engine::Ref<Entity> m_Target; ///< being loaded or watched
    SpectateLoadingStatus m_LoadingStatus = SpectateLoadingStatus::None;
    double m_TargetNamedAt = 0;
};

} // namespace Drovik
