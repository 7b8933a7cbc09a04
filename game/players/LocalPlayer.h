#pragma once

#include "game/players/Weapon.h"
#include "game/services/Intervals.h"

#include <optional>

namespace Drovik::Players {

struct SpawnInfo {
    uint8_t Team = 0;
    int32_t Skin = 0;
    Vector3 Position;
    float Rotation = 0; ///< degrees, as the server gave them
};

/// The player on this device. It tells the server what it does, and the page how it is.
class LocalPlayer final : public Player {
public:
    void SetSpawnInfo(const Players::SpawnInfo& info) { m_SpawnInfo = info; }
    /// Goes to the spawn point, with a new body the first time. Does nothing without spawn information.
    Engine::Task<> RequestSpawn();
    /// From the first spawn on.
    bool Spawned() const { return m_Spawned; }
    /// A spectator sends no on-foot records, and spawns when it stops.
    void ToggleSpectating(bool toggle);
    void SetInterior(uint8_t id);
    void SendEnterVehicleNotification(uint16_t vehicleID, bool isPassenger) const;
    void SendExitVehicleNotification(uint16_t vehicleID) const;

    /// Reports one ray of a shot; `origin` is where the weapon was. A miss has no collider.
    void SendBulletSyncData(HitTargetType targetType, const Vector3& origin, const Engine::RaycastHit& hit) const;
    /// What the record says of a ray with the weapon of that number.
    static Network::BulletSyncData BulletRecord(HitTargetType targetType, const Vector3& origin,
                                                const Engine::RaycastHit& hit, uint8_t weaponNumber);
    /// Aim records go out this often, in seconds: often while the aim matters to the others.
    static double AimRate(bool isAimingOrReloading);

    void SetID(uint16_t id) override;
    void SetHealth(float health) override;
    void SetArmour(float armour) override;
    void Damage(Player& fromPlayer, Engine::Collider& hit) override;
    void UpdateWeapon() override;
    void SetNetworkUpdateStatus(bool status) override;
    bool AllowedRecentering() const override;

private:
    void Start() override;
    void Update() override;
    void FixedUpdate() override { SendSyncData(false); }
    void OnDestroy() override;

    std::optional<float> IsNeedLoadCollision(const Vector3&) const override { return 0.f; }
    void OnActorSpawned() override { m_Spawned = true; }
    void OnCharacterStarted() override;
    void ListenToWeaponKeys();
    void OnHealthChanged() override;

    void OnReceiveKeyEvent(const std::string& keyName);
    void OnMainPageReloaded();
    void UpdateNearestVehicles();
    void SendDeathNotification();
    void SendGiveTakeDamageEvent(bool isTakeDamage, uint16_t hitID, float damage, int32_t weaponID, int32_t bodyPart);

    // LocalPlayerSync.cpp
    void SendSyncData(bool force);
    void SendSpectateSyncData(bool force);
    void SendOnFootFullSyncData(bool force);
    void SendDriveFullSyncData(bool force);
    void SendPassengerFullSyncData(bool force);
    void SendWeaponsSyncData();
    void SendAimSyncData();
    /// Whether a state record is to go out now; if so, its time is noted.
    bool TakeTurnToSend(bool force, bool isUnchanged);
    /// Reports one extended key, and releases it.
    uint8_t TakeWeaponByte();
    Network::SpecialAction GetSpecialAction() const;
    int32_t GetAnimationID() const;

    std::optional<Players::SpawnInfo> m_SpawnInfo;
    bool m_Spawned = false;
    bool m_IsSpectating = false;
    double m_LastSendSyncTick = 0, m_LastSendAimSyncTick = 0; ///< on the real clock
    std::vector<uint8_t> m_ChangedWeaponSlots;
    Network::PassengerSyncData m_LastPassengerSyncData;
    Network::SpectateSyncData m_LastSpectateSyncData;
    Engine::Ref<IntervalEvent> m_NearestVehiclesInterval;
    bool m_HasNearestVehicle = false; ///< as the page knows it
};

} // namespace Drovik::Players
