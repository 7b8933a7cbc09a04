#pragma once

#include "game/net/sync/SyncRecords.h"
#include "game/players/EntityItems.h"
#include "game/world/entities/Actor.h"
#include "game/world/entities/PlayerAttachedObject.h"

namespace Drovik::Tidewell {
class WaterObject;
}

namespace Drovik::Vehicles {
class BaseVehicle;
}

namespace Drovik::Players {

class Weapon;

/// What the local player and the remote ones share. Its object is named after its nickname, and outlives its body.
class Player : public Entities::Actor {
public:
    /// The share of a sync record's weapon byte that is the weapon's number; the extended key lies above it.
    static constexpr int WeaponBits = 6;
    static constexpr uint8_t WeaponMask = (1 << WeaponBits) - 1;
    /// What full input is on the wire.
    static constexpr float AnalogScale = 128;

    bool IsLocal() const;
    bool IsRemote() const { return !IsLocal(); }

    /// Whether sync records are sent or applied.
    bool NetworkUpdate() const { return m_NetworkUpdate; }
    virtual void SetNetworkUpdateStatus(bool status);

    /// The model in the right hand; null for bare fists.
    Players::Weapon* Weapon() const { return m_Weapon.Get(); }
    /// The protocol's number for the active weapon.
    int WeaponNumber() const;
    bool UseInstantHitWeapon() const { return Holds(WeaponUseType::InstantHit); }
    bool UseCamera() const { return Holds(WeaponUseType::Camera); }
    /// Puts the active weapon's model into the hand.
    virtual void UpdateWeapon();
    /// Keeps the model in hand out of sight, as while seated in a vehicle, whose roof a bat would pierce.
    void HideWeapon(bool hidden);

    bool InVehicle() const { return bool(Vehicle); }
    /// The index of the seat that it is on, or on its way to or from.
    uint8_t DriveSeat() const;
    bool IsDriver() const { return InVehicle() && DriveSeat() == 0; }
    bool IsPassenger() const { return InVehicle() && DriveSeat() != 0; }
    /// Both do nothing until the body has started.
    void PutInVehicle(uint16_t vehicleID, uint8_t seat);
    void RemoveFromVehicle(bool immediate);

    /// Empties the slot and, with `isCreate` and a known bone, fills it again. Waits for the body.
    Engine::Task<> UpdateAttachedObject(bool isCreate, Entities::AttachedObjectParams params);
    /// Null for an empty slot. They all go with the body.
    Entities::PlayerAttachedObject* GetAttachedObject(int32_t index) const;

    /// Ends a scripted animation and leaves a vehicle first.
    Engine::Task<> SetPosition(Vector3 position, bool findHeight) override;
    void Damage(Player& fromPlayer, Engine::Collider& hit) override;
    Engine::Task<> WaitForCharacterStarted();

    /// The local player's attached object in the object editor.
    Engine::Ref<Entities::PlayerAttachedObject> EditingAttachedObject;
    Engine::Ref<Vehicles::BaseVehicle> Vehicle; ///< the one it sits in; `Drive` keeps it
    EntityItems Items;
    int32_t Score = 0;
    uint32_t Ping = 0; ///< milliseconds
    /// The water whose triggers it is in; they keep the list.
    std::vector<Engine::Ref<Tidewell::WaterObject>> ActiveWaterObjects;

protected:
    void OnAwake() override;
    void OnCharacterDestroy() override { m_Weapon = nullptr; }
    void StopAnimationPlayback();

    bool m_WeaponHidden = false;

    // Sent or received
    Network::OnFootSyncData m_LastOnFootSyncData;
    Network::DriveSyncData m_LastDriveSyncData;

private:
    bool Holds(WeaponUseType type) const;

    bool m_NetworkUpdate = true;
    Engine::Ref<Players::Weapon> m_Weapon;
    std::map<int32_t, Engine::Ref<Entities::PlayerAttachedObject>> m_AttachedObjects;
};

} // namespace Drovik::Players
