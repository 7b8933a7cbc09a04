#pragma once

#include "game/players/Player.h"

#include <set>

namespace Drovik::Players {

/// The player of another client. Its body acts out that client's input, and is pulled towards where it was last seen.
class RemotePlayer final : public Player {
public:
    /// Enters the stream. A body that it already has is replaced.
    void Spawn(int skin, const Vector3& position, float rotation, uint32_t color);
    /// Destroys a player that has quit, and hides one that has only left the stream.
    void Remove(bool isQuitGame);

    /// Always opaque.
    const Color& NameColor() const { return m_NameColor; }
    void SetNameColor(const Color& color) { m_NameColor = Color(Vector3(color), 1); }

    /// It takes effect in the next update.
    void StoreOnFootFullSyncData(const Network::OnFootSyncData& record);

    /// Reasons not to follow the received positions.
    std::set<std::string, std::less<>> BlockPositionUpdate;

private:
    enum class NetworkUpdateType { None, OnFoot };

    void Update() override;
    void FixedUpdate() override;
    void OnActorSpawned() override;

    void SetSpecialAction(Network::SpecialAction action);
    void SwitchWeapon(int number);
    void ApplyOnFootInput();
    bool FollowsPosition() const;
    void UpdateTargetPosition();
    void UpdateRotation(const Quaternion& target);
    void CorrectPosition();

    Color m_NameColor{1};
    NetworkUpdateType m_NetworkUpdateType = NetworkUpdateType::None; ///< what was stored since the last update
    bool m_IsPositionReceived = false;
};

} // namespace Drovik::Players
