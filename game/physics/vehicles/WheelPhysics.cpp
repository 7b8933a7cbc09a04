/*
 * Simulates a wheel as a ray cast down from its pivot. In each step CacheTransforms comes first,
 * since the ray starts from the cached pose, and CacheHit then stores the contact and the velocity
 * there. UpdatePhysicsJob turns the hit's distance into a load and a contact frame, both of which
 * UpdateTireForces needs to run the tyre. ApplyForces finally hands the results to the vehicle's
 * sum. In the air the contact data stays as it was, so m_HasHit decides whether it counts.
 */
#include "game/physics/vehicles/WheelPhysics.h"

#include "game/physics/vehicles/WheeledVehiclePhysics.h"
#include "game/world/EntitiesDatabase.h"

namespace Drovik {
namespace {

/// For colliders without a preset. Loaded by the first wheel and kept.
const Engine::Asset<GroundMaterial>& DefaultGroundMaterial() {
    struct Road {
        Engine::Asset<GroundMaterial> Material =
            Engine::Asset<GroundMaterial>::Load(WheelPhysics::DefaultGroundAddress);
    };
    static Engine::SceneLocal<Road> road;
    return road->Material;
}

} // namespace

void WheelPhysics::OnCreate() {
    // Called only to have the material requested before the first contact needs it; the result
    // isn't used here.
    DefaultGroundMaterial();
}

void WheelPhysics::OnDestroy() {
    Disable();
    if (m_Vehicle)
        m_Vehicle->Forget(*this);
}

void WheelPhysics::Enable(WheeledVehiclePhysics& vehicle) {
    m_Vehicle = vehicle;
    // Auto is resolved once and overwritten, so a later Enable keeps the side. A pivot exactly on
    // the centre line counts as right.
    if (VehicleSide == Side::Auto)
        VehicleSide = vehicle.Object().InverseTransformPoint(Object().Position()).x < 0 ? Side::Left : Side::Right;
    m_BaseInertia = 0.5f * Mass * Radius * Radius;

    // Against the vehicle and not the world: one that is set up on a slope would keep the slope in its wheels.
    const Quaternion lean = Math::Inverse(vehicle.Object().Rotation()) * Object().Rotation();
    const float pitch = Math::EulerAngles(lean).x * Math::Deg2Rad;
    // For an upright wheel this is the radius and m_Offset is 0. With a radius of 0.3 and a lower
    // limit of 0.2 the ray is then 0.8 long; ground at 0.6 means a compression of 0.2, which puts
    // the wheel's centre exactly at its pivot.
    m_CurvatureOffset = std::cos(pitch) * Radius;
    m_Offset = std::sin(pitch) * Radius;

    // Takes out an earlier entry, so that enabling twice doesn't list the wheel twice.
    Disable();
    EntitiesDatabase::Get().WheelPhysics.push_back(this);
}

void WheelPhysics::Disable() {
    std::erase(EntitiesDatabase::Get().WheelPhysics, this);
    m_HasHit = false;
}

void WheelPhysics::ChangeSpring(float length, float lowerLimit, float force, float damper) {
    m_Spring.MaxLength = length;
    m_Spring.LowerLimit = lowerLimit;
    m_Spring.MaxForce = force;
    m_Spring.DamperForce = damper;
    // Uses the sprung mass of this moment, so ChangeSprungMass has to come first. With 300 kg,
    // gravity of -9.81, 30000 N/m and a travel of 0.2 m this gives 0.49.
    m_Spring.TargetPosition = -m_SprungMass * Engine::Physics::Gravity.y / force / length;
}

void WheelPhysics::CacheTransforms(const Engine::SceneObject& vehicle, const Drovik::TransformCache& pose,
                                   const Vector3& scale) {
    // The pivot and the model are most often the vehicle's children, whose poses follow from their local ones.
    const Engine::SceneObject& pivot = Object();
    m_TransformCache = pivot.Parent() == &vehicle ? Drovik::TransformCache::OfChild(pose, scale, pivot)
                                                  : Drovik::TransformCache(pivot);
    if (!VisualTransform)
        m_VisualRight = m_TransformCache.Right;
    else if (VisualTransform->Parent() == &vehicle)
        m_VisualRight = (pose.Rotation * VisualTransform->LocalRotation()) * Math::Right;
    else
        m_VisualRight = VisualTransform->Right();
}

Engine::RayCommand WheelPhysics::GroundRay() const {
    const Drovik::TransformCache& pivot = m_TransformCache;
    return {pivot.Position + pivot.Up * Radius + pivot.Forward * m_Offset, -pivot.Up, RayLength(), LayerMask};
}

void WheelPhysics::CacheHit(const Engine::RaycastHit& hit) {
    m_HasHit = hit.Distance > 0;
    m_HitBody = m_HasHit ? hit.Body() : nullptr;
    if (m_HasHit) {
        m_Hit.GroundPoint = hit.Point;
        m_Hit.Normal = hit.Normal;
        m_Hit.Distance = hit.Distance;
        CacheGround(hit.Collider);
    } else {
        // Makes the next landing look up the preset again, even on the same collider.
        m_LastHitCollider = nullptr;
    }

    // In the air the last contact falls ever further behind, where a little spin would read as a great speed.
    const Vector3 point = m_HasHit ? m_Hit.GroundPoint : m_TransformCache.Position;
    m_SurfaceVelocity = m_Vehicle->PointVelocity(point);
    if (m_HitBody)
        m_SurfaceVelocity -= m_HitBody->PointVelocity(point);
}

void WheelPhysics::CacheGround(const Engine::Ref<Engine::Collider>& collider) {
    if (collider != m_LastHitCollider) {
        m_LastHitCollider = collider;
        const auto* preset = collider->Object().Get<GroundMaterialPreset>();
        m_GroundAsset = preset ? preset->GroundMaterial : DefaultGroundMaterial();
    }
    // Checked on every contact and not just for a new collider, because the asset may finish
    // loading while the wheel stands still on it. The new material is in place before the event is
    // raised.
    if (m_GroundAsset.Get() != m_GroundMaterial.get()) {
        const auto previous = std::exchange(m_GroundMaterial, m_GroundAsset.Share());
        OnGroundMaterialChanged.Raise(previous.get(), m_GroundMaterial.get());
    }
}

void WheelPhysics::UpdatePhysicsJob(float deltaTime, float gravity) {
    if (m_HasHit) {
        // The model's axle is rarely square to the ground's normal, so this product needs
        // normalizing. The sideways one comes from two perpendicular unit vectors and doesn't.
        m_Hit.ForwardDirection = Math::Normalize(Math::Cross(m_VisualRight, m_Hit.Normal));
        m_Hit.SidewaysDirection = Math::Cross(m_Hit.Normal, m_Hit.ForwardDirection);
    }
    UpdateSuspension(deltaTime);

    m_Velocity = Math::ProjectOnPlane(m_SurfaceVelocity, m_Hit.Normal);
    m_Tire.Velocity = ToContactFrame(m_Velocity);
    // Reads the load that UpdateSuspension has just set, so it must come after it. At a gravity of
    // -9.81, 1962 N carries 200 kg; moving at 0.1 m/s with a step of 0.02 s, that gives a
    // VelocityForce of -500 N.
    const float carriedMass = m_HasHit ? std::min(m_Hit.Force / -gravity, m_SprungMass) : 0;
    m_Tire.VelocityForce = m_Tire.Velocity * (-0.5f * carriedMass / deltaTime);
    m_Tire.SurfaceForce = m_HasHit ? ComputeSurfaceForce() : Vector2(0);
}

void WheelPhysics::UpdateSuspension(float deltaTime) {
    // Skipped in the air, where Compression is set to 0. On landing that 0 becomes the previous
    // value, so the damper sees the whole first compression as movement within one step.
    if (m_HasHit)
        m_Spring.PreviousCompression = m_Spring.Compression;
    m_Spring.Compression = m_HasHit ? RayLength() - m_Hit.Distance : 0;
    m_SuspensionForce = m_Spring.Compression * m_Spring.MaxForce +
                        (m_Spring.Compression - m_Spring.PreviousCompression) / deltaTime * m_Spring.DamperForce;
    // The tyre's load is kept between 0 and MaxForce, while ApplyForces gives the body the
    // unclamped sum, in which a quick rebound can turn negative.
    m_Hit.Force = m_HasHit ? std::max(0.f, std::fmin(m_SuspensionForce, m_Spring.MaxForce)) : 0;
}

Vector2 WheelPhysics::ComputeSurfaceForce() const {
    constexpr float WallForce = 100000;
    const float hold = std::min(1.f, (1 - Math::SqrLength(m_Velocity)) / 0.75f); // full to 0.5 m/s, none from 1
    if (!(hold > 0))
        return {};
    const float level = m_Hit.Normal.y;
    // Dividing by the normal's height recovers the weight behind the load, and the projection
    // keeps its part along the slope: at 30 degrees, 866 N becomes 1000 N upwards and then 500 N
    // uphill. On a wall or overhang the division would fail or change sign, so a fixed push is
    // used.
    const Vector3 force =
        level > 1e-6f ? Math::ProjectOnPlane(Math::Up * (m_Hit.Force / level), m_Hit.Normal) : Math::Up * WallForce;
    return ToContactFrame(force) * hold;
}

Vector2 WheelPhysics::ToContactFrame(const Vector3& v) const {
    return {Math::Dot(m_Hit.SidewaysDirection, v), Math::Dot(m_Hit.ForwardDirection, v)};
}

void WheelPhysics::UpdateTireForces(const TireDemand& demand, float deltaTime) {
    m_Demand = demand;
    if (m_GroundMaterial) {
        m_Demand.Grip = m_GroundMaterial->Grip;
        m_Demand.Drag = m_GroundMaterial->Drag;
    }
    m_Demand.Drag += DragTorque;

    Vector2 force;
    if (m_HasHit)
        force = m_Tire.RollOnGround(m_Demand, m_Hit.Force, Radius, deltaTime);
    else
        m_Tire.RollInAir(m_Demand, Radius, deltaTime);
    m_SidewaysForce = m_Hit.SidewaysDirection * force.x;
    m_ForwardForce = m_Hit.ForwardDirection * force.y;
}

void WheelPhysics::ComputeSidewaysForceAppPoint(float antiRoll, float handlingBias, float wheelbase) {
    const Vector3 raise = m_TransformCache.Up * (ForceDistance * antiRoll);
    m_ForwardForcePoint = m_Hit.GroundPoint + raise * 0.5f;
    m_SidewaysForcePoint = m_Hit.GroundPoint + raise;
    // A bias of 0.5 leaves the point where it is; 0.6 with a wheelbase of 2.5 m moves it 0.25 m
    // forward.
    if (CanSteer && SteerAngle != 0 && Math::Sign(SteerAngle) != Math::Sign(m_Tire.Slip.x))
        m_SidewaysForcePoint += m_TransformCache.Forward * ((handlingBias - 0.5f) * wheelbase);
}

void WheelPhysics::ApplyForces(ForceSum& forces) const {
    if (!m_HasHit)
        return;
    forces.Add(m_Hit.Normal * m_SuspensionForce, m_TransformCache.Position);
    forces.Add(m_ForwardForce, m_ForwardForcePoint);
    forces.Add(m_SidewaysForce, m_SidewaysForcePoint);
    if (m_HitBody && !m_HitBody->IsKinematic()) {
        m_HitBody->AddForceAtPosition(-m_ForwardForce, m_Hit.GroundPoint);
        m_HitBody->AddForceAtPosition(-m_SidewaysForce, m_SidewaysForcePoint);
    }
}

void WheelPhysics::UpdateTransform(float deltaTime) {
    // Wrapped at a full turn, so that the angle doesn't grow until a float loses its fine steps.
    m_AngularPosition = std::fmod(m_AngularPosition + m_Tire.AngularVelocity * deltaTime, 2 * Math::Pi);
    if (!VisualTransform)
        return;
    const float travel = IsUpdateVisualPosition ? m_Spring.Compression - m_Spring.LowerLimit : 0;
    if (SteerAngle != m_ModelSteerAngle) {
        m_ModelSteerAngle = SteerAngle;
        m_ModelSteer = glm::angleAxis(SteerAngle * Math::Deg2Rad, Math::Up);
    }
    // The roll about the axle is applied first and the steering after it. The other way round, the
    // steering axis would roll along with the wheel.
    const Quaternion turn = m_ModelSteer * glm::angleAxis(m_AngularPosition, Math::Right);
    const Engine::SceneObject& pivot = Object();
    Engine::SceneObject* parent = pivot.Parent();
    if (!parent || VisualTransform->Parent() != parent) {
        VisualTransform->SetPose(pivot.Position() + pivot.Rotation() * Vector3(0, travel, 0), pivot.Rotation() * turn);
        return;
    }
    // Beside the pivot, as most models have it: the pose follows from the local ones, without the world's.
    const Vector3 scale = parent->Scale();
    const Vector3 rise = pivot.LocalRotation() * Vector3(0, travel, 0);
    // The parent's scale will multiply the local position, so the rise is divided by it
    // beforehand. An axis with a scale of 0 takes 0 instead of the quotient.
    const Vector3 scaledRise = glm::mix(rise / scale, Vector3(), glm::equal(scale, Vector3()));
    VisualTransform->SetLocalPose(pivot.LocalPosition() + scaledRise, pivot.LocalRotation() * turn);
}

} // namespace Drovik
