#pragma once

#include "game/physics/vehicles/WheeledVehiclePhysics.h"
#include "game/vehicles/BaseVehicle.h"

namespace Drovik::Vehicles {

class IEngine;

class Automobile;
class EngineSound;
class VehicleLights;

/// A vehicle on the wheeled physics, which must be on its object already.
class WheeledVehicle : public BaseVehicle {
public:
    WheeledVehiclePhysics& Physics() const { return *m_Physics; }
    bool IsBrake() const { return m_Physics->BrakeInput > 0 || m_Physics->HandBrakeInput > 0; }
    float SteerAngle() const override { return m_Physics->SteerAngle(); }
    float MaxSteerAngle() const override { return m_Physics->MaxSteerAngle; }
    VehicleLights& Lights() const { return *m_Lights; }
    /// Itself, if it has an engine that can be switched; null otherwise.
    const IEngine* EngineSwitch() const { return m_Engine; }

    void OnReceiveDriveSync(const Network::DriveSyncData& record) override;
    void OnReceiveUnoccupiedSync(const Network::UnoccupiedSyncData& record) override;
    void OnReceiveTrailerSync(const Network::TrailerSyncData& record);
    /// For the local driver of the car that tows it. Unless forced, a record like the last isn't sent.
    void SendTrailerSyncData(bool force);

    /// The car that tows it; its coupling sets this.
    Engine::Ref<Automobile> AttachedTo;

protected:
    void OnCreate() override;
    void Update() override;
    bool AcceptsHandling(const CommonVehicleHandling& handling) const override;
    void OnHandlingsUpdate() override;
    void InstallComponent(const VehicleModelData::TransformComponentData& component) override;
    void CacheMainThreadData() override;
    void UpdateJob(float deltaTime, const Vector3& cameraPosition) override;
    void UpdateMainThread() override;
    void SendUnoccupiedSyncData() override;
    void UpdateNetworkRotation() override;

private:
    void SetUseForce(bool use);

    Engine::Ref<WheeledVehiclePhysics> m_Physics;
    Engine::Ref<VehicleLights> m_Lights;
    /// Only of a kind with an engine to switch.
    const IEngine* m_Engine = nullptr; ///< itself, if it has an engine that can be switched
    Engine::Ref<EngineSound> m_EngineSound;
    EngineSound* m_EngineSoundInJob = nullptr; ///< the same, cached for the job
    Network::TrailerSyncData m_LastTrailerSyncData;
    /// Real time until which a remote driver's records move it, and its own wheels and weight don't.
    std::optional<double> m_ForcePauseEnd;
};

/// Has no engine, and rides on a truck's saddle.
class Trailer final : public WheeledVehicle {
    void InstallComponent(const VehicleModelData::TransformComponentData& component) override;
};

} // namespace Drovik::Vehicles
