#pragma once

#include "engine/physics/Rigidbody.h"
#include "game/core/LayerManager.h"
#include "game/data/configs/GroundMaterial.h"
#include "game/physics/TransformCache.h"
#include "game/physics/vehicles/Tire.h"

namespace Drovik {

class WheeledVehiclePhysics;

enum class Side { Left = -1, Center = 0, Right = 1, Auto = 2 };

struct Spring {
    float MaxLength = 0;           ///< the travel, in metres
    float MaxForce = 0;            ///< newtons a metre, and also the most load that the tyre gets
    float Compression = 0;         ///< metres
    float PreviousCompression = 0; ///< as of the step before the last contact
    float TargetPosition = 0;      ///< the share of the travel that is compressed at rest
    float DamperForce = 0;         ///< N·s/m
    float LowerLimit = 0;          ///< how far below its pivot the wheel hangs when it is free
};

/// The last contact; it is kept while the wheel is in the air.
struct WheelHit {
    Vector3 GroundPoint;
    Vector3 Normal;
    Vector3 ForwardDirection;
    Vector3 SidewaysDirection;
    float Distance = 0;
    float Force = 0; ///< the load on the tyre
};

/// The sum of forces on one body, so that the physics engine is called once for it and not a dozen times.
struct ForceSum {
    void Add(const Vector3& force, const Vector3& point) {
        Force += force;
        Torque += Math::Cross(point - CenterOfMass, force);
    }

    Vector3 CenterOfMass;
    Vector3 Force;
    Vector3 Torque;
};

/// One wheel, on an object at its pivot below the vehicle's body: a ground ray, a spring and a tyre. It also places
/// the wheel's model. Its vehicle calls the stages of the step; those marked so run in that vehicle's job.
class WheelPhysics : public Engine::Component {
public:
    static constexpr std::string_view DefaultGroundAddress = "Assets/Configs/Surfaces/Road.asset";

    // Settings

    Engine::Ref<Engine::SceneObject> VisualTransform;
    float Radius = 0.3f;
    float Width = 0.2f;
    float Mass = 20;
    float DragTorque = 0; ///< added to the ground's drag
    bool CanSteer = false;
    bool CanDrive = false;
    bool CanBrake = true;
    bool CanHandBrake = false;
    bool IsUpdateVisualPosition = true; ///< whether the model follows the suspension
    Side VehicleSide = Side::Auto;
    Engine::LayerMask LayerMask = ~Engine::MaskOf(LayerManager::IgnoreRaycast);

    // Set by the vehicle

    float PositionRatio = 0; ///< 1 at the front, 0 at the rear
    float ForceDistance = 0; ///< scales how far above the ground the tyre's forces act
    float SteerAngle = 0;
    float CombinedTireSlip = 0;
    float DownforceRatio = 0;

    /// With the previous material and the new one; either may be null.
    Engine::Event<const Drovik::GroundMaterial*, const Drovik::GroundMaterial*> OnGroundMaterialChanged;

    /// Joins the physics step as a wheel of `vehicle`, and leaves it.
    void Enable(WheeledVehiclePhysics& vehicle);
    void Disable();

    /// `length` and `force` must be above 0.
    void ChangeSpring(float length, float lowerLimit, float force, float damper);
    void ChangeSprungMass(float mass) { m_SprungMass = mass; }
    /// A rear wheel that steers does so the other way.
    void UpdateSteering(float angle) { SteerAngle = !CanSteer ? 0 : IsFront() ? angle : -angle; }

    bool IsFront() const { return PositionRatio >= 0.5f; }
    bool IsGrounded() const { return m_HasHit; }
    bool IsBraking() const { return m_Demand.IsBraking; }
    bool IsHandBraking() const { return m_Demand.IsHandBraking; }
    float FinalInput() const { return m_Demand.FinalInput; }
    float SprungMass() const { return m_SprungMass; }
    float BaseInertia() const { return m_BaseInertia; }
    const WheelHit& Hit() const { return m_Hit; }
    /// What the wheel stands on, if that is a body and not the still ground.
    const Engine::Ref<Engine::Rigidbody>& HitBody() const { return m_HitBody; }
    const Drovik::Spring& Spring() const { return m_Spring; }
    const Drovik::Tire& Tire() const { return m_Tire; }
    /// Of the contact point over the ground.
    const Vector3& Velocity() const { return m_Velocity; }
    /// As of the last step.
    const Drovik::TransformCache& TransformCache() const { return m_TransformCache; }
    const Drovik::GroundMaterial* GroundMaterial() const { return m_GroundMaterial.get(); }

    // The stages of a step

    /// From the pose of the vehicle's object, `vehicle`, whose scale down to there is `scale`.
    void CacheTransforms(const Engine::SceneObject& vehicle, const Drovik::TransformCache& pose, const Vector3& scale);
    Engine::RayCommand GroundRay() const;
    void CacheHit(const Engine::RaycastHit& hit);
    /// In the job: the suspension and the contact frame. `gravity` is negative.
    void UpdatePhysicsJob(float deltaTime, float gravity);
    /// In the job. The ground's material, if there is one, replaces the demand's grip and drag.
    void UpdateTireForces(const TireDemand& demand, float deltaTime);
    /// In the job.
    void ComputeSidewaysForceAppPoint(float antiRoll, float handlingBias, float wheelbase);
    /// Adds what acts on the vehicle to `forces`, and pushes back on a body that it stands on.
    void ApplyForces(ForceSum& forces) const;

    /// Each frame: places the model. The tyre points where the model does, so this matters even if nothing is drawn.
    void UpdateTransform(float deltaTime);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    float RayLength() const { return m_CurvatureOffset + Radius + m_Spring.LowerLimit; }
    void CacheGround(const Engine::Ref<Engine::Collider>& collider);
    void UpdateSuspension(float deltaTime);
    Vector2 ComputeSurfaceForce() const;
    Vector2 ToContactFrame(const Vector3& v) const;

    Engine::Ref<WheeledVehiclePhysics> m_Vehicle;
    Drovik::TransformCache m_TransformCache;
    Vector3 m_VisualRight = Math::Right;
    float m_CurvatureOffset = 0; ///< these two fit the ray to a wheel whose suspension leans
    float m_Offset = 0;
    float m_SprungMass = 0;
    float m_BaseInertia = 0;
    float m_AngularPosition = 0;
    float m_ModelSteerAngle = 0; ///< degrees, of which `m_ModelSteer` is the turn
    Quaternion m_ModelSteer;

    bool m_HasHit = false;
    WheelHit m_Hit;
    Engine::Ref<Engine::Collider> m_LastHitCollider;
    Engine::Ref<Engine::Rigidbody> m_HitBody;
    Engine::Asset<Drovik::GroundMaterial> m_GroundAsset; ///< of that collider; it may still be loading
    std::shared_ptr<const Drovik::GroundMaterial> m_GroundMaterial;
    Vector3 m_SurfaceVelocity;
    Vector3 m_Velocity;

    Drovik::Spring m_Spring;
    float m_SuspensionForce = 0; ///< spring and damper, not clamped
    Drovik::Tire m_Tire;
    TireDemand m_Demand;
    Vector3 m_ForwardForce, m_ForwardForcePoint;
    Vector3 m_SidewaysForce, m_SidewaysForcePoint;
};

} // namespace Drovik
