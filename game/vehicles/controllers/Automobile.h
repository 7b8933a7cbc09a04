#pragma once

#include "game/vehicles/controllers/WheeledVehicle.h"
#include "game/vehicles/parts/Coupling.h"

namespace Drovik::Vehicles {

/// Of the vehicles whose engine the server switches on and off, and water drowns.
class IEngine {
public:
    virtual ~IEngine() = default;
    virtual bool EngineState() const = 0;
    virtual void SetEngineState(bool on) = 0;
};

/// An engine that is only on or off.
class SwitchedEngine : public IEngine {
public:
    bool EngineState() const override { return m_EngineState; }
    void SetEngineState(bool on) override { m_EngineState = on; }

private:
    bool m_EngineState = false;
};

/// A car or a truck. It tows one other vehicle: a truck a trailer on its saddle, any other car a car.
class Automobile final : public WheeledVehicle, public SwitchedEngine {
public:
    /// With half its trailer's, so that the camera stands back for that.
    float Length() const override;

    /// `speed` is the strength of the spring. Nothing happens without such a part.
    void SetBonnetOpened(bool opened, float speed);
    void SetBootOpened(bool opened, float speed);

    WheeledVehicle* Trailer() const { return m_Coupling ? &m_Coupling->Trailer() : nullptr; }
    /// Lets go of its present trailer, and takes this one from whoever tows it. Nothing happens if the two don't fit,
    /// or if the car would end up towing itself.
    void AttachTrailer(WheeledVehicle& trailer);
    void DetachTrailer();

    void OnReceiveDriveSync(const Network::DriveSyncData& record) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void InstallComponent(const VehicleModelData::TransformComponentData& component) override;
    void OnHandlingsUpdate() override;

    std::optional<Engine::BallJoint::Settings> JointTo(WheeledVehicle& trailer) const;
    bool IsTowedBy(const WheeledVehicle& vehicle) const;
    void OnCouplingChanged();

    Engine::Ref<TruckSaddle> m_TruckSaddle;
    std::unique_ptr<Coupling> m_Coupling;
};

} // namespace Drovik::Vehicles
