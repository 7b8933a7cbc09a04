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
    /// Also that of its tag.
    void SetNameColor(const Color& color);

    /// It takes effect in the next update.
    void StoreOnFootFullSyncData(const Network::OnFootSyncData& record);
    /// Both put it on the record's seat if it is anywhere else.
    void StoreDriveFullSyncData(const Network::DriveSyncData& record);
    void StorePassengerFullSyncData(const Network::PassengerSyncData& record);
    void OnEnterVehicle(uint16_t vehicleID, bool isPassenger);
    /// Points its aim along the received camera, and reloads when the record says so.
    void UpdateAimFromSyncData(const Network::AimSyncData& record);
    /// Has its Fire ability shoot along the record's line; taken also while the records aren't applied.
    void OnBulletSync(const Network::BulletSyncData& record);

    /// Reasons not to follow the received positions.
    std::set<std::string, std::less<>> BlockPositionUpdate;

private:
    enum class NetworkUpdateType { None, OnFoot };

    void Update() override;
    void FixedUpdate() override;
    void OnActorSpawned() override;

    static float FromAnalog(uint16_t analog) { return static_cast<int16_t>(analog) / AnalogScale; }

    /// Whether it now sits there.
    bool StoreSeat(uint16_t vehicleID, uint8_t seat, uint8_t health, uint8_t armour);
    void UpdateInVehicle();

    /// It stands so until the next one comes.
    void ForgetOnFootRecord(const Vector3& position, float rotation);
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
