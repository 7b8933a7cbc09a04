/*
 * Builds a vehicle's physics from its wheels and a few settings, before the stepping starts.
 * `Setup` has to run first, because it fills the wheel list, the frame and the rigidbody that the
 * other methods read. The later calls feed on each other: the centre of mass is placed within the
 * frame, and the wheels' shares of the mass depend on that centre. Nothing is recomputed by
 * itself, so after an earlier value changes, the calls that depend on it must be made again.
 */
#include "engine/base/Numbers.h"
#include "game/physics/vehicles/WheeledVehiclePhysics.h"
#include "game/world/EntitiesDatabase.h"

namespace Drovik {

void WheeledVehiclePhysics::OnEnable() {
    EntitiesDatabase::Get().WheeledVehiclePhysics.push_back(this);
}

void WheeledVehiclePhysics::OnDisable() {
    std::erase(EntitiesDatabase::Get().WheeledVehiclePhysics, this);
    for (WheelPhysics* wheel : m_Wheels)
        wheel->Disable();
}

void WheeledVehiclePhysics::Forget(WheelPhysics& wheel) {
    std::erase(m_Wheels, &wheel);
    std::erase(m_DriveWheels, &wheel);
}

void WheeledVehiclePhysics::Setup(bool useEngine) {
    m_Wheels = Object().GetAllInChildren<WheelPhysics>();
    if (m_Wheels.empty())
        throw Error("{} has no wheels", Object().Name());
    m_DriveWheels.clear();
    m_Chain = useEngine ? std::make_unique<Chain>(*this) : nullptr;
    m_LastActiveTime = Engine::Time::Now();
    for (WheelPhysics* wheel : m_Wheels)
        wheel->Enable(*this);
    MeasureFrame();

    m_Rigidbody = Object().Get<Engine::Rigidbody>();
    m_Rigidbody->SetDrag(0.01f);
    m_Rigidbody->SetAngularDrag(0.05f);
    // A repeated `Setup` would otherwise leave two handlers on the same body.
    m_Rigidbody->OnCollisionEnter.Unsubscribe(*this);
    m_Rigidbody->OnCollisionEnter.Subscribe(*this, [this](const Engine::Collision& collision) {
        constexpr float WakingImpact = 4; // m/s
        if (Math::Length(collision.RelativeVelocity) > WakingImpact)
            m_LastActiveTime = Engine::Time::Now();
    });
}

void WheeledVehiclePhysics::MeasureFrame() {
    // The mean of |x|, y and z over the wheels that `counts`.
    const auto mean = [this](auto counts) -> std::optional<Vector3> {
        // `w` counts the wheels, so dividing by it gives the mean. x is taken as a distance, or
        // the left and right wheels would cancel out.
        Vector4 sum;
        for (const WheelPhysics* wheel : m_Wheels) {
            const Vector3 local = Object().InverseTransformPoint(wheel->Object().Position());
            if (counts(*wheel))
                sum += Vector4(std::abs(local.x), local.y, local.z, 1);
        }
        return sum.w > 0 ? std::optional(Vector3(sum) / sum.w) : std::nullopt;
    };

    // Never empty here: `Setup` throws when there are no wheels.
    const Vector3 all = *mean([](const WheelPhysics&) { return true; });
    constexpr float Rounding = 1e-3f; // or one wheel of a lone axle could end up behind the other
    // With axles at z 1.4 and -1.2 and two wheels on each, the mean is 0.1, so the front pair gets
    // 1 and the rear pair 0.
    for (WheelPhysics* wheel : m_Wheels)
        wheel->PositionRatio = Object().InverseTransformPoint(wheel->Object().Position()).z >= all.z - Rounding ? 1 : 0;

    const Vector3 front = mean(std::mem_fn(&WheelPhysics::IsFront)).value_or(all);
    // On a lone axle every wheel is a front one. The rear then copies the front, and `PositionAt`
    // gives the same z for any share.
    const Vector3 rear = mean(std::not_fn(&WheelPhysics::IsFront)).value_or(front);
    m_Frame = {front.z, rear.z, all.y, front.x, rear.x, all.z};
}

void WheeledVehiclePhysics::SetInertia(float inertia) {
    if (m_Chain)
        m_Chain->Engine.SetInertia(inertia);
}

void WheeledVehiclePhysics::SetCenterOfMass(float length, float height) {
    // With axles at z 1.4 and -1.2, a `length` of 0.5 puts the centre at z 0.1.
    m_CenterOfMass = {0, m_Frame.BaseHeight + height, m_Frame.PositionAt(length)};
    m_Rigidbody->SetCenterOfMass(m_CenterOfMass);
}

void WheeledVehiclePhysics::SetMass(float mass) {
    m_Mass = mass;
    m_Rigidbody->SetMass(mass);

    const Vector3 center = Object().TransformPoint(m_CenterOfMass);
    const auto distance = [&](const WheelPhysics* wheel) { return Math::Distance(center, wheel->Object().Position()); };
    float total = 0;
    for (const WheelPhysics* wheel : m_Wheels)
        total += distance(wheel);
    const float even = 1 / static_cast<float>(m_Wheels.size());
    // The shares add up to 1. Two wheels at distances 1 and 3 get 2 * 0.5 - 1/4 = 0.75 and 2 * 0.5
    // - 3/4 = 0.25 of the mass. If all distances are zero, it is split evenly.
    for (WheelPhysics* wheel : m_Wheels)
        wheel->ChangeSprungMass(mass * (total > 0 ? 2 * even - distance(wheel) / total : even));
}

void WheeledVehiclePhysics::SetMaxSpeed(float speed) {
    constexpr float RPMPerKmh = 25;
    MaxSpeedForward = speed;
    if (m_Chain)
        m_Chain->Engine.SetMaximumRPM(RoundTo(speed * RPMPerKmh));
}

void WheeledVehiclePhysics::SetupGears(int gears) {
    if (m_Chain)
        m_Chain->Transmission.SetupGears(gears);
}

void WheeledVehiclePhysics::SetDriveType(DriveType type) {
    m_DriveWheels.clear();
    for (WheelPhysics* wheel : m_Wheels) {
        // A type other than AWD or FWD picks the wheels that aren't front ones.
        wheel->CanDrive = type == DriveType::AWD || wheel->IsFront() == (type == DriveType::FWD);
        if (wheel->CanDrive)
            m_DriveWheels.push_back(wheel);
    }
}

void WheeledVehiclePhysics::SetInertia(const Vector3& dimensions) {
    constexpr float LeastMassPerMetre = 100; // a lighter body would spin too easily
    const float mass = std::max(m_Mass, LeastMassPerMetre * Math::Length(dimensions));
    const Vector3 squares = dimensions * dimensions;
    // The formula for a solid box. A mass of 1200 and a size of 2 by 1 by 2 give 100 * (5, 8, 5).
    m_Rigidbody->SetInertiaTensor(Vector3(squares.y + squares.z, squares.z + squares.x, squares.x + squares.y) *
                                  (mass / 12));
}

void WheeledVehiclePhysics::UpdateWheelsForceDistance() {
    for (WheelPhysics* wheel : m_Wheels) {
        const float belowCenter = m_CenterOfMass.y - Object().InverseTransformPoint(wheel->Object().Position()).y;
        const Spring& spring = wheel->Spring();
        // The height of the centre of mass over the tyre's lowest point, with the spring at its
        // target: a radius of 0.35, a centre 0.5 above the wheel and half of a 0.3 spring give
        // 1.0.
        wheel->ForceDistance = wheel->Radius + belowCenter + (1 - spring.TargetPosition) * spring.MaxLength;
    }
}

} // namespace Drovik
