#include "game/vehicles/effects/TireParticles.h"

#include "engine/async/Time.h"
#include "game/vehicles/effects/TireEffects.h"

namespace Drovik::Vehicles {
namespace {

constexpr float FirstEmissionLead = 0.1f; ///< seconds: a wheel that starts emitting does so as if it had been for this
constexpr float WheelVelocityShare = 0.9f;
constexpr float FullIntensity = 5;

float Now() {
    return static_cast<float>(Engine::Time::Now());
}

} // namespace

TireParticles::TireParticles(WheelPhysics& physics) : m_Physics(&physics) {
    physics.OnGroundMaterialChanged.Subscribe(*this, &TireParticles::OnGroundMaterialChanged);
    TireEffects* effects = TireEffects::Instance();
    if (effects && physics.GroundMaterial())
        m_Particles = effects->CreateParticleSystem(*physics.GroundMaterial());
}

void TireParticles::Destroy() {
    if (!m_Physics)
        return;
    m_Physics->OnGroundMaterialChanged.Unsubscribe(*this);
    // Its reference goes with it, so that the ground's system goes with the last wheel on it.
    TireEffects* effects = TireEffects::Instance();
    if (effects && m_Particles && m_Physics->GroundMaterial())
        effects->RemoveParticleSystem(*m_Physics->GroundMaterial());
    m_Particles = nullptr;
    m_Physics = nullptr;
}

void TireParticles::OnGroundMaterialChanged(const GroundMaterial* from, const GroundMaterial* to) {
    TireEffects* effects = TireEffects::Instance();
    if (!effects)
        return;
    if (from)
        effects->RemoveParticleSystem(*from);
    m_Particles = to ? effects->CreateParticleSystem(*to) : nullptr;
}

Vector3 TireParticles::InsideUnitSphere() {
    for (;;) {
        const Vector3 point(Random(-1, 1), Random(-1, 1), Random(-1, 1));
        if (Math::Dot(point, point) <= 1)
            return point;
    }
}

void TireParticles::Update() {
    if (!m_Physics)
        return;
    const WheelPhysics& physics = *m_Physics;
    const float dt = Engine::Time::DeltaTime();
    const GroundMaterial* ground = physics.GroundMaterial();
    if (!physics.IsGrounded() || !ground) {
        m_LastParticleTime = -1;
        m_SlipTime = std::max(m_SlipTime - SlipCooling * dt, 0.f);
        return;
    }
    const float pressure = Math::Clamp01(physics.DownforceRatio);
    const float skid = Math::Clamp01((physics.CombinedTireSlip - MinSlip) / (MaxSlip - MinSlip));
    const bool isSkidding = skid > 0 && ground->ParticlesMode == ParticlesMode::PressureAndSkid;
    // A slide on the road rarely lasts a second, and builds less than that at part skid; cooling at the full clock
    // between two slides would spend it all, and the 2 s that smoke waits for would never come.
    const float change = isSkidding ? pressure * skid * dt : -SlipCooling * dt;
    m_SlipTime = std::clamp(m_SlipTime + change, 0.f, LimitIntensityTime);
    const float intensityRatio =
        skid * Math::Clamp01((m_SlipTime - MinIntensityTime) / (MaxIntensityTime - MinIntensityTime));

    // The pose of the wheel's model as of the last step: its up lifts the cloud off the ground, and its forward
    // carries the tyre's own spin into it.
    const TransformCache& pose = physics.TransformCache();
    const Vector3 position =
        physics.Hit().GroundPoint + InsideUnitSphere() * physics.Width + pose.Up * (physics.Width / 2);
    const Vector3 tireVelocity = pose.Forward * physics.Tire().Slip.y;
    m_LastParticleTime =
        Emit({ground->ParticlesMode, position, physics.Velocity(), tireVelocity, pressure, intensityRatio},
             m_LastParticleTime);
}

float TireParticles::Emit(const Emission& emission, float lastTime) {
    const float now = Now();
    if (lastTime < 0)
        lastTime = now - FirstEmissionLead;
    const float due = std::floor((now - lastTime) * EmissionRate);
    if (due < 1 || !m_Particles)
        return lastTime;

    float intensity = 0;
    switch (emission.Mode) {
    case ParticlesMode::PressureAndSkid: intensity = emission.IntensityRatio * emission.Pressure * FullIntensity; break;
    case ParticlesMode::PressureAndVelocity: {
        const float speed = Math::Length(emission.WheelVelocity) + Math::Length(emission.TireVelocity);
        intensity =
            FullIntensity * emission.Pressure * Math::Clamp01((speed - MinVelocity) / (MaxVelocity - MinVelocity));
        break;
    }
    default: return -1;
    }
    if (!(intensity > 0))
        return -1;

    m_EmitParams.Position = emission.Position;
    m_EmitParams.Velocity = emission.WheelVelocity * WheelVelocityShare + emission.TireVelocity * TireVelocityRatio;
    m_EmitParams.AngularVelocity = 0;
    m_EmitParams.StartColor = Color(1);
    for (int n = static_cast<int>(std::min(due, EmissionRate * LimitIntensityTime)); n > 0; --n) {
        intensity *= Random(0.6f, 1.4f);
        m_EmitParams.Lifetime = std::clamp(intensity, MinLifeTime, MaxLifeTime);
        m_EmitParams.Size = Random(0.8f, 1.2f) * m_EmitParams.Lifetime / MaxLifeTime;
        m_EmitParams.Rotation = Random(0, 360);
        m_Particles->Emit(m_EmitParams);
    }
    return now + Random(-EmissionShuffle, EmissionShuffle) / EmissionRate;
}

} // namespace Drovik::Vehicles
