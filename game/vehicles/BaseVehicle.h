#pragma once

#include "engine/assets/Asset.h"
#include "engine/audio/AudioSource.h"
#include "game/core/Entity.h"
#include "game/data/definitions/Definitions.h"
#include "game/net/PacketData.h"
#include "game/net/sync/SyncRecords.h"
#include "game/physics/TransformCache.h"
#include "game/vehicles/CreateVehicleParams.h"
#include "game/vehicles/VehicleAnimationGroup.h"
#include "game/vehicles/handling/Handlings.h"
#include "game/vehicles/paint/VehiclePaint.h"
#include "game/vehicles/parts/VehicleHingePart.h"
#include "game/vehicles/parts/VehicleMods.h"
#include "game/vehicles/parts/VehicleWindows.h"

#include <map>

namespace Drovik {
class Buoyancy;
}
namespace Drovik::Players {
class Player;
}

namespace Drovik::Vehicles {

/// The controller of a vehicle of any kind, beside its rigid body: identity, parts, paint, who is inside, and keeping
/// in step with the other clients. `VehiclesPool` creates and removes it.
class BaseVehicle : public Entity {
public:
    /// A handler may replace the material.
    using HandleMaterialEvent =
        Engine::Event<VehicleModelData::VisualComponentType, std::shared_ptr<Engine::Material>&, const MaterialSlot&>;

    uint16_t ID = 0;
    float Health = 1000;
    bool IsDoorsLocked = false;
    Drovik::Bounds Bounds; ///< of what is drawn, in its own space
    Drovik::Bounds CollidersBounds;
    Engine::RigidbodyConstraints RigidbodyConstraints = Engine::RigidbodyConstraints::None;

    std::map<int, Engine::Ref<VehicleDoor>> Doors; ///< 0 left front, 1 right front, 2 left rear, 3 right rear
    std::map<int, Engine::Ref<VehicleSeat>> Seats; ///< 0 is the driver's
    Engine::Ref<VehicleBonnet> Bonnet;
    Engine::Ref<VehicleBoot> Boot;

    // Kept by the drive ability
    std::vector<Engine::Ref<Players::Player>> PlayersInside;
    int DriveReferences = 0;

    HandleMaterialEvent SetupMaterialEvent;
    HandleMaterialEvent RemoveMaterialEvent;

    /// Once, while the object still stands at the origin. False if the vehicle is unusable and must be removed.
    bool Setup(const CreateVehicleParams& params, const VehicleDefinition& modelInfo, VehicleModelData& modelData);
    /// Takes the players out and destroys it.
    void Remove();

    const VehicleDefinition& ModelInfo() const { return *m_ModelInfo; }
    VehicleType Type() const;
    bool HasTruckSaddle() const;
    bool HasOppositeSeat() const;
    VehicleModelData& ModelData() const { return *m_ModelData; }
    Engine::Rigidbody& Rigidbody() const { return *m_Rigidbody; }
    const VehicleAnimationGroup& AnimationGroup() const { return *m_AnimationGroup; }
    VehiclePaint& Paint() { return m_Paint; }
    VehicleWindows& Windows() { return m_Windows; }
    /// Throws before the set-up.
    VehicleMods& Mods();

    const CommonVehicleHandling& Handling() const { return m_Handling; }
    /// False, with a warning, for a record that this kind can't work with; it then keeps its own.
    bool SetHandling(const CommonVehicleHandling& handling);

    // As of the last physics step, in m/s
    Vector3 Velocity() const override { return m_Velocity; }
    const Vector3& LocalVelocity() const { return m_LocalVelocity; }
    float LocalForwardVelocity() const { return m_LocalVelocity.z; }
    float Speed() const { return std::abs(m_LocalVelocity.z); }

    virtual float SteerAngle() const { return 0; }
    virtual float MaxSteerAngle() const { return 0; }
    float Length() const override { return Bounds.Size().z; }
    float Height() const override { return Bounds.Size().y; }
    bool IsDrivenByLocalPlayer() const override;
    VehiclePartSide GetRelativeSide(const Vector3& point) const;

    /// Whether the collider is a part of it. A door that hangs open is, though it isn't below its object.
    bool Owns(const Engine::Collider& collider) const;

    Players::Player* GetPlayerOnSeat(const VehicleSeat& seat) const;
    Players::Player* Driver() const { return m_Driver.Get(); }
    void SetDriver(Engine::Ref<Players::Player> driver);
    /// While the local player drives: reads the controls, and shortens the physics step before a crash.
    void SetUseInput(bool status);

    void ToggleFreeze(std::string_view type, bool status, bool accumulated) override;

    /// Lets the subscribers of the material events claim these slots, and give them up.
    void SetupMaterials(std::span<const VehicleModelData::VisualComponentData> visuals) const;
    void RemoveMaterials(std::span<const VehicleModelData::VisualComponentData> visuals) const;

    /// A looping source that plays silently until it is given a volume.
    static Engine::AudioSource& CreateAudioSource(Engine::SceneObject& object, float maxDistance,
                                                  const Engine::Asset<Engine::AudioClip>& clip);
    Engine::Task<> PlaySound(Engine::Ref<Engine::SceneObject> object, float maxDistance,
                             Engine::Asset<Engine::AudioClip> clip);

    // Water

    /// Null for a vehicle that can't float.
    Drovik::Buoyancy* Buoyancy() const;
    /// How a land vehicle floats: asleep until it touches water, and as it was on land.
    void SetupVehicleBuoyancy();
    /// The floating settings of a land vehicle out of water.
    void ResetBuoyancy();
    /// Lets the floating component hear of the water triggers that the vehicle's colliders touch.
    void RouteWaterContacts();

    // Sync

    virtual void OnReceiveDriveSync(const Network::DriveSyncData& record);
    virtual void OnReceiveUnoccupiedSync(const Network::UnoccupiedSyncData& record);
    /// In a physics step: pulls the body towards the last record, unless that is older than `maxDeltaTime` seconds.
    void UpdateNetwork(float maxDeltaTime);

    // The stages of `VehicleUpdateSystem`

    virtual void CacheMainThreadData() { m_TransformCache = Drovik::TransformCache(Object()); }
    /// On a worker: may read only what was cached.
    virtual void UpdateJob(float deltaTime, const Vector3& cameraPosition);
    virtual void UpdateMainThread();

    const Drovik::TransformCache& TransformCache() const { return m_TransformCache; }
    /// 0 within 25 m of the camera, 1 within 50, 2 within 100, and 3 beyond.
    int DetailLevel() const { return m_DetailLevel; }
    Engine::Event<> OnDetailLevelChanged;

protected:
    struct NetworkTarget {
        Vector3 Position;
        Quaternion Rotation;
        Vector3 Velocity;
        Vector3 AngularVelocity;
        float Correction = 1; ///< the share of the wanted change of velocity that a step makes
        double ReceivedAt = -Math::Infinity;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    std::optional<float> IsNeedLoadCollision(const Vector3& position) const override;
    bool FindGround(Vector3& position) const override;

    virtual void InstallComponent(const VehicleModelData::TransformComponentData& component);
    virtual bool AcceptsHandling(const CommonVehicleHandling&) const { return true; }
    /// For a kind to tune its physics to `Handling()`.
    virtual void OnHandlingsUpdate() {}
    /// After `SetDriver`.
    virtual void OnDriverChanged() {}

    virtual void SendUnoccupiedSyncData();
    virtual void UpdateNetworkRotation();
    void SetNetworkTarget(const NetworkTarget& target);
    /// Sends a record of this vehicle, which from now on is ours to move.
    void SendSync(const Network::PacketData& packet);

    bool m_IsNetworkUpdatedRemote = false; ///< it follows another client's unoccupied or trailer records
    void SetBuoyancy(Drovik::Buoyancy& buoyancy);

private:
    void InstallParts();
    void InstallSeat(Engine::SceneObject& object, uint8_t index);
    bool IsLocalPlayerNearest() const;

    const VehicleDefinition* m_ModelInfo = nullptr;
    const VehicleAnimationGroup* m_AnimationGroup = nullptr;
    Engine::Ref<VehicleModelData> m_ModelData;
    Engine::Ref<Engine::Rigidbody> m_Rigidbody;
    Engine::Ref<Players::Player> m_Driver;
    CommonVehicleHandling m_Handling;
    VehiclePaint m_Paint{*this};
    VehicleWindows m_Windows{*this};
    std::unique_ptr<VehicleMods> m_Mods; ///< from the end of the set-up

    Vector3 m_Velocity;
    Vector3 m_LocalVelocity;
    Drovik::TransformCache m_TransformCache;
    int m_DetailLevel = 0;
    bool m_IsDetailLevelChanged = false;

    void OnWaterContact(Engine::Collider& other, int change);

    Engine::Ref<Drovik::Buoyancy> m_Buoyancy;
    float m_StartMaxAngularVelocity = 0; ///< rad/s, before it ever touched water
    float m_StartDisplacement = 0;
    /// How many of its colliders are in a water trigger.
    struct WaterTouch {
        Engine::Ref<Engine::Collider> Water;
        int Count = 0;
    };
    std::map<const Engine::Collider*, WaterTouch> m_WaterTouches; ///< kept before there is any floating, too

    NetworkTarget m_NetworkTarget;
    Vector3 m_LastSyncPosition; ///< of the last unoccupied record, sent or received
    double m_LastSendSyncTick = 0;
};

} // namespace Drovik::Vehicles
