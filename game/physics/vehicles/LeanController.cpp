#include "game/physics/vehicles/LeanController.h"

#include "game/services/Utils.h"

namespace Drovik {
namespace {

constexpr float GainProportional = 150, GainIntegral = 100, GainDerivative = 25;
constexpr float MaxLeanForce = 20000; ///< newtons
constexpr float LeastUpright = 0.2f;  ///< the cosine of the roll beyond which it is lying down
constexpr float StandstillLean = 5;   ///< degrees
constexpr float FullLeanSpeed = 90;   ///< km/h

} // namespace

LeanController::LeanController(float maxLeanAngle)
    : m_MaxLeanAngle(maxLeanAngle),
      m_LeanAngleMaxDelta({{0, 220}, {FullLeanSpeed, 100}}),
      m_MaxLeanAngleBySpeed({{0, StandstillLean}, {FullLeanSpeed, maxLeanAngle}}),
      m_Pid(GainProportional, GainIntegral, GainDerivative, -MaxLeanForce, MaxLeanForce) {}

void LeanController::Update(const TransformCache& body, float speed, float steerInput, float deltaTime) {
    m_LeanAngle = Utils::SignedAngleAroundAxis(body.Up, Math::Up, body.Forward);
    // Lying on its side it is left there: what it pushed with before would drag it along the ground, and its
    // integral would throw it up when it is righted.
    if (Math::Dot(body.Up, Math::Up) < LeastUpright) {
        m_Force = {};
        m_Pid.IntegralTerm = 0;
        m_Pid.SetPoint = 0;
        m_Pid.SetProcessVariable(m_LeanAngle);
        return;
    }

    const float absoluteSpeed = std::abs(speed);
    const float maxDelta = m_LeanAngleMaxDelta.Evaluate(absoluteSpeed) * deltaTime;
    const float target = Math::Clamp(steerInput, -1, 1) * m_MaxLeanAngleBySpeed.Evaluate(absoluteSpeed);
    m_Pid.SetProcessVariable(m_LeanAngle);
    const float toTarget = Math::DeltaAngle(m_Pid.SetPoint, target);
    m_Pid.SetPoint = std::abs(toTarget) <= maxDelta ? target : m_Pid.SetPoint + Math::Sign(toTarget) * maxDelta;
    const float output = m_Pid.ControlVariable(deltaTime);
    m_Force = std::isfinite(output) ? body.Right * output : Vector3();
}

} // namespace Drovik
