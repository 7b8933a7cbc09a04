/*
 * Swings a vehicle part open on a physics hinge and makes it a fixed piece again once shut. Open
 * builds a separate body with BuildHinge, if there is none, and pulls it open with a spring. Close
 * turns the spring back and starts WatchClosing, which looks at the angle frame by frame until
 * RemoveHinge can return the children. The hinge object can outlast its joint: an object without a
 * joint is a part that was torn off.
 */
#include "game/vehicles/parts/VehicleHingePart.h"

#include "engine/async/Waits.h"
#include "engine/render/MeshRenderer.h"
#include "game/physics/vehicles/WheeledVehiclePhysics.h"
#include "game/vehicles/BaseVehicle.h"
#include "game/vehicles/VehicleManager.h"

namespace Drovik::Vehicles {
namespace {

using Engine::HingeJoint;
using Engine::SceneObject;

constexpr float WideOpen = 70;    ///< degrees
constexpr float ShutAngle = 0.1f; ///< degrees
constexpr float SlamSpeed = 15;   ///< degrees a second
constexpr float SoundDistance = 25;

// Iterates over a copy, because SetParent changes the list of children. Local poses are kept, so
// the children stay in place only if both objects have the same pose and scale.
void MoveChildren(const SceneObject& from, SceneObject& to) {
    for (SceneObject* child : std::vector(from.Children().begin(), from.Children().end()))
        child->SetParent(&to, SceneObject::Keep::LocalPose);
}

} // namespace

void VehicleHingePart::Open(float speed, float limit) {
    if (!m_HingeJoint || m_HingeJoint->IsBeingDestroyed())
        BuildHinge();
    // The target carries the sign of the direction: 70 or -70 degrees.
    m_HingeJoint->SetSpring(HingeJoint::Spring{.Strength = speed, .TargetAngle = WideOpen * m_Direction});
    m_OpenAngleLimit = limit;
    // A close that went on would find it still shut, and take the hinge away again.
    m_Closing.Cancel();
    m_IsClosing = false;
}

void VehicleHingePart::Close(float speed) {
    if (!m_HingeJoint)
        return;
    m_HingeJoint->SetSpring(HingeJoint::Spring{.Strength = speed});
    m_IsClosing = true;
    // A watcher that is still running sees the flag set again and carries on, so there is never a
    // second one.
    if (!m_Closing.IsRunning())
        m_Closing = WatchClosing();
}

void VehicleHingePart::Stop() {
    if (m_HingeJoint)
        m_HingeJoint->SetSpring(std::nullopt);
    m_IsClosing = false;
}

float VehicleHingePart::OpenAngle() const {
    // An angle of -30 with a direction of -1 reads as 30, so callers needn't know the side.
    return m_HingeJoint ? m_HingeJoint->Angle() * m_Direction : 0;
}

Engine::Task<> VehicleHingePart::WatchClosing() {
    while (m_IsClosing) {
        co_await Engine::NextFrame();
        if (!m_HingeJoint)
            co_return;
        if (OpenAngle() > m_OpenAngleLimit) {
            // After a Stop during the wait this check still runs once. A part that is then nearly
            // shut latches only if it is moving towards shut faster than SlamSpeed.
            Stop();
        } else if (OpenAngle() < ShutAngle && (m_IsClosing || m_HingeJoint->Velocity() * m_Direction < -SlamSpeed)) {
            // This also clears m_IsClosing, which ends the loop.
            RemoveHinge();
            Vehicle().PlaySound(Object(), SoundDistance, VehicleManager::Sounds().DoorClose);
        }
    }
}

/// When the vehicle is put somewhere else, the joint would fling it back towards a part that was left behind.
void VehicleHingePart::FixedUpdate() {
    constexpr float LongestStretch = 1; // metres
    // Without a joint the part was torn off, and it stays where it lies.
    if (!m_HingeJoint || Math::Distance(m_HingeObject->Position(), Object().Position()) < LongestStretch)
        return;
    auto& body = *m_HingeObject->Get<Engine::Rigidbody>();
    body.SetPosition(Object().Position());
    body.SetRotation(Object().Rotation());
}

void VehicleHingePart::BuildHinge() {
    // The old object still holds the children. They must come back first, or the new hinge would
    // have nothing to carry.
    if (m_HingeObject) // torn off earlier
        RemoveHinge();
    Vehicle().PlaySound(Object(), SoundDistance, VehicleManager::Sounds().DoorOpen);

    SceneObject& hinge = SceneObject::Create("HingeObject");
    // The pose and scale have to match before the children move over, since they keep their local
    // poses.
    hinge.SetPose(Object().Position(), Object().Rotation());
    hinge.SetLocalScale(Object().Scale());
    MoveChildren(Object(), hinge);
    SetOwnShapesEnabled(false);
    m_HingeObject = hinge;

    Engine::Rigidbody& vehicleBody = Vehicle().Rigidbody();
    auto& body = hinge.Add<Engine::Rigidbody>();
    body.SetMass(10);
    body.SetInterpolated(true);
    body.SetUseGravity(false); // the springs are too weak to lift a bonnet against it
    body.SetAngularDrag(2);    // or it would keep bouncing off its stop
    // Starts with the vehicle's speed at that point; from rest it would be jerked along by the
    // joint of a moving vehicle.
    body.SetVelocity(vehicleBody.PointVelocity(body.WorldCenterOfMass()));
    if (auto* physics = Vehicle().Object().Get<WheeledVehiclePhysics>())
        physics->AttachedRigidbodies.emplace_back(body);

    const float open = WideOpen * m_Direction;
    m_HingeJoint = hinge.Add<HingeJoint>(HingeJoint::Settings{.ConnectedBody = vehicleBody,
                                                              .Axis = m_Axis,
                                                              .Limits = {{std::min(0.f, open), std::max(0.f, open)}},
                                                              .BreakForce = 30000,
                                                              .SolverIterations = 30});
    m_HingeJoint->OnBreak.Subscribe(body, [&body] { body.SetUseGravity(true); });
}

void VehicleHingePart::RemoveHinge() {
    // The children leave before the object is destroyed, or they would go with it. The body is
    // taken off the physics list while it can still be looked up.
    MoveChildren(*m_HingeObject, Object());
    SetOwnShapesEnabled(true);
    if (auto* physics = Vehicle().Object().Get<WheeledVehiclePhysics>())
        std::erase(physics->AttachedRigidbodies, m_HingeObject->Get<Engine::Rigidbody>());
    std::exchange(m_HingeObject, nullptr)->Destroy();
    m_HingeJoint = nullptr;
    m_IsClosing = false;
}

void VehicleHingePart::SetOwnShapesEnabled(bool enabled) const {
    for (auto* renderer : Object().GetAllInChildren<Engine::MeshRenderer>()) {
        // Only shapes on the part itself count; those of its children move with them and stay as
        // they are.
        if (&renderer->Object() == &Object())
            renderer->SetEnabled(enabled);
    }
    for (const auto& collider : Colliders()) {
        if (collider && &collider->Object() == &Object())
            collider->SetEnabled(enabled);
    }
}

void VehicleHingePart::OnDestroy() {
    // The hinge object was created without a parent, so it doesn't go away with the vehicle's
    // tree.
    if (m_HingeObject)
        m_HingeObject->Destroy();
}

} // namespace Drovik::Vehicles
