#pragma once

#include "engine/physics/Rigidbody.h"
#include "engine/physics/world/ColliderProxy.h"

#include <btBulletDynamicsCommon.h>

namespace Drovik::Engine {

inline Pose PoseOf(const SceneObject& object) {
    return {object.Position(), object.Rotation()};
}

/// What the physics world keeps about one body. It holds three poses in step: the simulated one, the object's, and
/// that of Bullet's body, whose origin is the centre of mass.
class BodyState {
public:
    /// What forces will add to a velocity in the next simulation.
    struct Pending {
        void Add(const Vector3& change, ForceMode mode) {
            (mode == ForceMode::Force || mode == ForceMode::Acceleration ? PerSecond : AtOnce) += change;
        }

        Vector3 PerSecond;
        Vector3 AtOnce;
    };

    explicit BodyState(Rigidbody& owner);

    // Pose

    /// If somebody has moved the object, the body jumps there first.
    const Pose& Simulated();
    /// Where the simulation has something that is drawn at `drawn` as a part of this body.
    Pose ToSimulated(const Pose& drawn);
    void MoveTo(const Pose& pose);
    /// These cut the interpolation short.
    void SettlePosition() { m_Previous.Position = m_Simulated.Position; }
    void SettleRotation() { m_Previous.Rotation = m_Simulated.Rotation; }
    void ShowSimulated();

    // Shape and mass

    void NoteReshaped() { m_Reshaped = true; }
    /// Only the given centre of mass has changed: the parts move within the body, which keeps its place and contacts.
    void NoteRecentred() { m_Recentred = true; }
    /// Takes in what has happened to the object and the colliders.
    void CatchUp();
    void ApplyMass();
    void SetKinematic(bool kinematic);
    const Vector3& Center() const { return m_Center; }
    Vector3 Inertia() const { return GivenInertia.value_or(m_UnitInertia * Mass); }

    // The frame

    void BeginStep();
    void Accelerate(float seconds);
    void TakeResult();
    void Interpolate(float fraction);
    void Stop();

    Rigidbody& Owner;
    /// Shared with joints, which must let go of it before it is freed.
    const std::shared_ptr<btRigidBody> Native;
    std::vector<ColliderProxy*> Colliders;
    Worklist<ColliderProxy> Unsolved; ///< solid colliders that may have moved within the body
    TriggerEvents Events;
    Worklist<BodyState>::Link Active{*this};

    Pending Linear, Angular;
    float Mass = 1;
    std::optional<Vector3> GivenCenter, GivenInertia;
    RigidbodyConstraints Constraints = RigidbodyConstraints::None;
    bool Interpolated = false;

private:
    void Show(const Pose& pose);
    void PlaceNative();
    ShapeForm DescribeWithin(const ColliderProxy& proxy) const;
    void Rebuild();
    void Recentre();
    btTransform PlacementOf(const SolidShape& part) const;
    void MeasureMass();

    Pose m_Simulated;
    Pose m_Previous; ///< as the last step began
    Pose m_Shown;    ///< what the object had when we last set or saw it
    std::vector<SolidShape> m_Parts;
    std::unique_ptr<btCompoundShape> m_Compound;
    Vector3 m_Center;
    Vector3 m_UnitInertia{1}; ///< of one kilogram
    bool m_Reshaped = true;
    bool m_Recentred = false;
};

} // namespace Drovik::Engine
