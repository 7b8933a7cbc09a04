/*
 * Stores transforms relative to the parent and works out world poses on demand. A setter marks the
 * object and everything below it stale, and the next read recomputes what it needs. World-space
 * setters convert to the parent's space and go through the local ones, so the finite check covers
 * them too.
 */
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace Drovik::Engine {

void SceneObject::SetLocalPosition(const Vector3& position) {
    if (!Accepts(Math::IsFinite(position)))
        return;
    m_Local.Position = position;
    MarkWorldStale();
}

void SceneObject::SetLocalRotation(const Quaternion& rotation) {
    SetLocalPose(m_Local.Position, rotation);
}

void SceneObject::SetLocalPose(const Vector3& position, const Quaternion& rotation) {
    if (!Accepts(Math::IsFinite(position) && Math::IsFinite(rotation)))
        return;
    // A rotation whose squared length is within 1e-6 of 1 is stored unchanged; one with squared
    // length 4 is normalised.
    const bool isUnit = std::abs(glm::dot(rotation, rotation) - 1) < 1e-6f;
    m_Local.Position = position;
    m_Local.Rotation = isUnit ? rotation : Math::Normalize(rotation);
    MarkWorldStale();
}

void SceneObject::SetLocalScale(const Vector3& scale) {
    if (!Accepts(Math::IsFinite(scale)))
        return;
    m_Local.Scale = scale;
    MarkWorldStale();
}

void SceneObject::SetPosition(const Vector3& position) {
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(m_Parent ? Math::Inverse(m_Parent->Rotation()) * rotation : rotation);
}

void SceneObject::SetPose(const Vector3& position, const Quaternion& rotation) {
    if (m_Parent)
        SetLocalPose(m_Parent->InverseTransformPoint(position), Math::Inverse(m_Parent->Rotation()) * rotation);
    else
        SetLocalPose(position, rotation);
}

Matrix4 SceneObject::LocalToWorld() const {
    const Placement& world = World();
    return Math::Compose(world.Position, world.Rotation, world.Scale);
}

Vector3 SceneObject::TransformPoint(const Vector3& local) const {
    const Placement& world = World();
    return world.Position + world.Rotation * (world.Scale * local);
}

Vector3 SceneObject::InverseTransformPoint(const Vector3& point) const {
    const Placement& world = World();
    Vector3 local = Math::Inverse(world.Rotation) * (point - world.Position);
    // An axis scaled to 0 can't be inverted and yields 0: without rotation, offset (6, 5, 3) at
    // scale (2, 0, 1) gives (3, 0, 3).
    for (int axis = 0; axis < 3; ++axis)
        local[axis] = world.Scale[axis] == 0 ? 0 : local[axis] / world.Scale[axis];
    return local;
}

void SceneObject::ComputeWorld() const {
    // World() refreshes stale ancestors first. Without rotation, local 3 under a parent at 1 with
    // scale 2 lands at 1 + 2 * 3 = 7.
    m_World = m_Parent ? m_Parent->World().Below(m_Local) : m_Local;
    m_WorldStale = false;
}

void SceneObject::MarkWorldStale() {
    // Everything below is then stale already, because reading a child's world pose refreshes its
    // ancestors too.
    if (std::exchange(m_WorldStale, true))
        return;
    Notify(&Component::OnPoseChanged);
    for (SceneObject* child : m_Children)
        child->MarkWorldStale();
}

bool SceneObject::Accepts(bool isFinite) const {
    if (!isFinite) [[unlikely]]
        Log::Error("Refused a non-finite transform for {}", m_Name);
    return isFinite;
}

} // namespace Drovik::Engine
