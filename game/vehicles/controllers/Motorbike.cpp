/*
 * Keeps a motorbike's mudguard and rear swing-arm in step with its wheels. The main thread copies
 * the wheels' poses, the job works out the parts' new places from those copies, and the main
 * thread then writes them to the scene. The mudguard's offset from the fork is measured once, at
 * creation.
 */
#include "game/vehicles/controllers/Motorbike.h"

namespace Drovik::Vehicles {
namespace {

Vector3 ModelPosition(const WheelPhysics& wheel) {
    return wheel.VisualTransform ? wheel.VisualTransform->Position() : wheel.Object().Position();
}

} // namespace

void Motorbike::OnCreate() {
    Bike::OnCreate();
    SetupHandlebars();
    // The wheel's model becomes the swing-arm's sibling, so turning the arm towards the wheel
    // doesn't move the wheel in turn.
    if (m_RearWheel && m_RearWheel->VisualTransform && m_ForksRear)
        m_RearWheel->VisualTransform->SetParent(m_ForksRear->Parent());
    if (m_FrontWheel && m_FrontAxle) {
        const Drovik::TransformCache fork = FrontWheelFrame();
        // Undoing the fork's rotation leaves an offset along its own axes. UpdateJob turns it by
        // the current rotation, so while the fork's pose is unchanged the mudguard stays put.
        m_FrontAxleOffset = Math::Inverse(fork.Rotation) * (m_FrontAxle->Position() - fork.Position);
        m_FrontAxlePosition = m_FrontAxle->Position();
    }
    if (m_RearWheel)
        m_RearAxle.Setup(m_ForksRear.Get(), ModelPosition(*m_RearWheel));
}

void Motorbike::ParseComponents() {
    Bike::ParseComponents();
    m_FrontAxle = FindPart("mudguard");
    m_ForksFront = FindPart("forks_front");
    m_ForksRear = FindPart("forks_rear");
    m_Handlebars = FindPart("handlebars");
}

void Motorbike::SetupHandlebars() {
    if (!m_FrontWheel)
        return;
    CreateHandlebars({m_Handlebars.Get(), m_FrontAxle.Get(), m_ForksFront.Get()}, m_FrontWheel->Object().Up());
    // Under the fork it would be turned twice.
    if (m_FrontAxle && m_ForksFront && m_FrontAxle->Parent() == m_ForksFront.Get())
        m_FrontAxle->SetParent(m_ForksFront->Parent());
}

Drovik::TransformCache Motorbike::FrontWheelFrame() const {
    Drovik::TransformCache frame(m_FrontWheel->Object());
    frame.Position = ModelPosition(*m_FrontWheel);
    // Multiplied on the right, the steering turns about the wheel's own up axis. 30 degrees go in
    // as about 0.524 radians.
    frame.Rotation = frame.Rotation * glm::angleAxis(m_FrontWheel->SteerAngle * Math::Deg2Rad, Math::Up);
    return frame;
}

void Motorbike::CacheMainThreadData() {
    Bike::CacheMainThreadData();
    if (m_FrontWheel)
        m_FrontWheelCache = FrontWheelFrame();
    if (m_RearWheel)
        m_RearWheelPosition = ModelPosition(*m_RearWheel);
    m_RearAxle.Cache();
}

void Motorbike::UpdateJob(float deltaTime, const Vector3& cameraPosition) {
    Bike::UpdateJob(deltaTime, cameraPosition);
    // Without a front wheel this result goes unused, as UpdateMainThread checks for one.
    m_FrontAxlePosition = m_FrontWheelCache.Position + m_FrontWheelCache.Rotation * m_FrontAxleOffset;
    const Vector3 up = TransformCache().Up;
    const Vector3 toPivot = m_RearAxle.Position - (m_RearWheelPosition + up * m_RearAxle.HeightOffset);
    m_RearAxle.Turn(toPivot, up);
}

void Motorbike::UpdateMainThread() {
    Bike::UpdateMainThread();
    if (m_FrontAxle && m_FrontWheel)
        m_FrontAxle->SetPosition(m_FrontAxlePosition);
    m_RearAxle.Apply();
}

} // namespace Drovik::Vehicles
