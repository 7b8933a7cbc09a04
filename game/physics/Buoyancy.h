#pragma once

#include "engine/async/Task.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/water/WaterObject.h"

#include <set>

namespace Drovik::Vehicles {
class BaseVehicle;
class Boat;
class WheeledVehicle;
} // namespace Drovik::Vehicles

namespace Drovik {

struct FloatingBody;

/// The scene's one water viscosity, which damps whatever moves in the water.
class BuoyancySettings final : public Engine::Component {
public:
    /// Null when the scene has none.
    static BuoyancySettings* Instance();

    float Viscosity = 0.5f;

private:
    void OnCreate() override;
    void OnDestroy() override;
};

/// Floats the rigid body of its object (or of a parent) on the water whose triggers it touches: the water is sampled at
/// a few points of the hull, and where a point is under the surface the body is pushed up there and slowed. A land
/// vehicle drowns: its engine stops and it sinks. All in water are checked together, by `BuoyancySystem`. Main thread
/// only.
class Buoyancy final : public Engine::Component {
public:
    enum class BuoyancyMode { Prop, Boat, Other };

    /// What the upward push of a point is made of.
    struct Lift {
        float Displacement = 0, DepthOffset = 0, ImpactThreshold = 0, ImpactDisplacement = 0;

        /// m/s², at a point `pointHeight` high with the water at `waterHeight`, of a body rising at `climb` m/s.
        float At(float pointHeight, float waterHeight, float climb) const;
    };

    BuoyancyMode Mode = BuoyancyMode::Prop;
    float MaxAngularVelocity = 0;       ///< rad/s; the spin cap that a drowning vehicle is held to
    float Displacement = 25;            ///< m/s² up, of a point a metre or more under water, before it is shared out
    float ImpactDisplacement = 5;       ///< m/s² more per m/s that it falls into the water
    float ImpactThreshold = 0.1f;       ///< m/s of falling, beyond which the impact counts
    float DepthOffset = 0;              ///< metres by which the water line is raised at each point
    Vector3 CenterOfMass;               ///< local; a boat's, when nothing weighs its hull
    float NormalizedEngineDepth = 0.5f; ///< the engine's height within the vehicle's bounds: 0 bottom, 1 top
    bool IsSinking = false;             ///< whether submerged points lower the displacement
    float SinkSpeed = 1;                ///< displacement lost per second of each submerged force point
    int Divisions = 1;             ///< force points that a sample point is spread into, 0.5 m apart along the length
    float DisplacementIncline = 0; ///< of a boat model; kept for its tuning
    std::vector<Vector3> SamplePoints; ///< local

    /// A wreck is held this far under the surface, so that it stays a place in the world and in step with the others.
    static constexpr float DeepestDrift = 20;     ///< metres; well within the depth of a water's trigger
    static constexpr float LeastDisplacement = 4; ///< m/s²; where sinking ends

    void OnWaterEnter(Engine::Collider& collider);
    void OnWaterExit(Engine::Collider& collider);
    void RemoveWaterObject(Tidewell::WaterObject& water);
    bool IsInWater() const { return !m_WaterContacts.empty(); }

    /// Four points at the corners of the vehicle's colliders, the front pair moved with the centre of mass.
    void GeneratePoints();
    /// Stops the running adjusters at their next frame and lets them start again.
    void ResetAsync();
    /// Of the last step: whether any force point was under water.
    bool HasBreachedSurface() const { return m_HasBreachedSurface; }

    /// The push, in m/s², that a point feels with the water at `waterHeight`.
    float CalculateDisplacement(const Vector3& worldPoint, float waterHeight) const;
    /// Whether the engine is under water, with the water at `waterHeight` in the world.
    bool EngineIsSubmerged(float waterHeight) const;

private:
    friend class BuoyancySystem;

    void OnCreate() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    Lift CurrentLift() const { return {Displacement, DepthOffset, ImpactThreshold, ImpactDisplacement}; }
    /// What the batched check found for it, in this step.
    void ApplyCheck(const FloatingBody& body);
    bool IsForceBlocked() const;
    void HoldAboveDeep(float waterHeight);
    /// Of a push, for each force point.
    float Share() const;

    Engine::Task<> AdjustAngularVelocity();
    Engine::Task<> AdjustDisplacement();

    Engine::Ref<Engine::Rigidbody> m_Rigidbody;
    Engine::Ref<Vehicles::Boat> m_Boat;
    Engine::Ref<Vehicles::BaseVehicle> m_Vehicle;
    Engine::Ref<Vehicles::WheeledVehicle> m_Wheeled;                 ///< the same, if it has wheels
    std::vector<Engine::Ref<Tidewell::WaterObject>> m_WaterContacts; ///< in the order that they were entered
    bool m_AngularVelocityAsync = false;
    bool m_DisplacementAsync = false;
    bool m_HasBreachedSurface = false;
};

/// Leans a boat's hull model against the roll of its body, late in each frame.
class BoatStabilization final : public Engine::Component {
public:
    float Stabilization = 0.5f;
    float RollDamping = 1;

    /// Into -180..180 degrees.
    static float AdjustAngle(float angle);

private:
    void LateUpdate() override;
};

} // namespace Drovik
