/*
 * Makes a quad's rear axle and front suspension arms follow its wheels, and narrows its handling
 * to what suits a ridden vehicle. The wheels are sorted into slots by name at creation, and the
 * parts are set up from those slots. After that the main thread caches the positions of the
 * wheels' models, the job aims the parts with them, and the main thread applies the result.
 */
#include "game/vehicles/controllers/Quad.h"

#include "game/services/Utils.h"
#include "game/vehicles/controllers/RiderHandling.h"
#include "game/vehicles/parts/Handlebars.h"

namespace Drovik::Vehicles {

void Quad::OnCreate() {
    WheeledVehicle::OnCreate();
    // Must come before SetupAxles, which measures from the slots filled here.
    ParseWheels();
    SetupHandlebar();
    SetupAxles();
    for (WheelPhysics* wheel : Physics().Wheels())
        wheel->CanHandBrake = wheel->PositionRatio < 0.5f;
}

void Quad::ParseWheels() {
    // In the order of the Wheel enum, so that a name's index is its slot: "wheel_lb_dummy" is 2,
    // RearLeft. A wheel with another name is passed over.
    constexpr std::array<std::string_view, WheelCount> Names{"wheel_lf_dummy", "wheel_rf_dummy", "wheel_lb_dummy",
                                                             "wheel_rb_dummy"};
    for (WheelPhysics* wheel : Physics().Wheels()) {
        if (const auto* name = std::ranges::find(Names, wheel->Object().Name()); name != Names.end())
            m_Wheels[name - Names.begin()] = wheel;
    }
}

void Quad::SetupHandlebar() {
    if (Engine::SceneObject* handlebars = Utils::FindRecursive(Object(), "handlebars"))
        handlebars->Add<Handlebars>().Setup(Physics(), Object().Up());
}

void Quad::SetupAxles() {
    m_RearAxle.Setup(Utils::FindRecursive(Object(), "rear_axle"),
                     (WheelModelPosition(RearLeft) + WheelModelPosition(RearRight)) / 2.f);
    m_FrontLeftAxle.Setup(Utils::FindRecursive(Object(), "suspension_lf"), WheelModelPosition(FrontLeft));
    m_FrontRightAxle.Setup(Utils::FindRecursive(Object(), "suspension_rf"), WheelModelPosition(FrontRight));
}

Vector3 Quad::WheelModelPosition(Wheel wheel) const {
    const WheelPhysics* physics = m_Wheels[wheel].Get();
    // A slot that no wheel filled gives the quad's own position, so callers needn't check.
    if (!physics)
        return Object().Position();
    return physics->VisualTransform ? physics->VisualTransform->Position() : physics->Object().Position();
}

bool Quad::AcceptsHandling(const CommonVehicleHandling& handling) const {
    // The rider's check goes first; if it refuses, the general one doesn't run.
    return AcceptsRiderHandling(*this, handling) && WheeledVehicle::AcceptsHandling(handling);
}

void Quad::OnHandlingsUpdate() {
    WheeledVehicle::OnHandlingsUpdate();
    // Read after the base has applied the handling. A top speed of 100 gives 25 in reverse, 30
    // gives 7.5 and is raised to 10, and 300 gives 75 and is cut to 50.
    Physics().MaxSpeedReverse = Math::Clamp(Physics().MaxSpeedForward * 0.25f, 10, 50);
    Physics().TireFrictionBalance = Math::Clamp(Handling().TractionBias, 0, 0.5f);
}

void Quad::CacheMainThreadData() {
    WheeledVehicle::CacheMainThreadData();
    for (int wheel = 0; wheel < WheelCount; ++wheel)
        m_WheelPositions[wheel] = WheelModelPosition(static_cast<Wheel>(wheel));
    for (SwingingPart* part : {&m_RearAxle, &m_FrontLeftAxle, &m_FrontRightAxle})
        part->Cache();
}

void Quad::UpdateJob(float deltaTime, const Vector3& cameraPosition) {
    WheeledVehicle::UpdateJob(deltaTime, cameraPosition);
    const Vector3 up = TransformCache().Up;
    const Vector3 across = Math::Normalize(m_WheelPositions[RearRight] - m_WheelPositions[RearLeft]);
    const Vector3 rearMiddle = (m_WheelPositions[RearLeft] + m_WheelPositions[RearRight]) / 2.f;
    const Vector3 swing = Math::Normalize(m_RearAxle.Position - (rearMiddle + up * m_RearAxle.HeightOffset));
    // The cross product makes an up that leans with the wheels: for a swing of (0, 0, 1), level
    // wheels along (1, 0, 0) give (0, 1, 0), and a raised right wheel tips it to the left.
    m_RearAxle.Turn(swing, Math::Cross(swing, across));

    // Both arms' directions point to the quad's right.
    const Vector3 left =
        Math::Normalize(m_FrontLeftAxle.Position - (m_WheelPositions[FrontLeft] + up * m_FrontLeftAxle.HeightOffset));
    // The arm keeps its forward and only rolls about it, unlike the rear axle, which also swings.
    m_FrontLeftAxle.Turn(m_FrontLeftAxle.Forward, Math::Cross(m_FrontLeftAxle.Forward, left));
    const Vector3 right =
        Math::Normalize(m_WheelPositions[FrontRight] + up * m_FrontRightAxle.HeightOffset - m_FrontRightAxle.Position);
    m_FrontRightAxle.Turn(m_FrontRightAxle.Forward, Math::Cross(m_FrontRightAxle.Forward, right));
}

void Quad::UpdateMainThread() {
    WheeledVehicle::UpdateMainThread();
    for (const SwingingPart* part : {&m_RearAxle, &m_FrontLeftAxle, &m_FrontRightAxle})
        part->Apply();
}

} // namespace Drovik::Vehicles
