#pragma once

#include "engine/render/Particles.h"
#include "game/physics/vehicles/WheelPhysics.h"

#include <random>

namespace Drovik::Vehicles {

/// The smoke or dust that one wheel throws up from the ground under it, through that ground's shared particle system.
/// Made by the wheel; main thread only.
class TireParticles final : public Engine::Trackable {
public:
    explicit TireParticles(WheelPhysics& physics);

    void Update();
    /// Stops following the wheel's ground, and gives back its reference to that ground's particle system.
    void Destroy();

    /// Seconds of pressure-weighted skidding, 0 to 10.
    float SlipTime() const { return m_SlipTime; }
    /// When it next emits, in seconds of the scaled clock; -1 while it doesn't.
    float LastParticleTime() const { return m_LastParticleTime; }

    static constexpr float MinSlip = 2, MaxSlip = 10; ///< m/s of combined tyre slip
    static constexpr float MinIntensityTime = 2, MaxIntensityTime = 8, LimitIntensityTime = 10; ///< seconds
    static constexpr float MinVelocity = 1, MaxVelocity = 15;                                   ///< m/s
    static constexpr float EmissionRate = 10;                                                   ///< a second
    static constexpr float EmissionShuffle = 0.5f;           ///< of an emission's interval
    static constexpr float MinLifeTime = 1, MaxLifeTime = 5; ///< seconds
    static constexpr float TireVelocityRatio = 0.4f;
    /// Seconds of slip time lost a second while the wheel doesn't skid: the full limit cools off in 10 s.
    static constexpr float SlipCooling = 0.1f;

private:
    struct Emission {
        ParticlesMode Mode;
        Vector3 Position, WheelVelocity, TireVelocity;
        float Pressure, IntensityRatio;
    };

    void OnGroundMaterialChanged(const GroundMaterial* from, const GroundMaterial* to);
    float Emit(const Emission& emission, float lastTime);
    float Random(float from, float to) { return std::uniform_real_distribution(from, to)(m_Random); }
    Vector3 InsideUnitSphere();

    Engine::Ref<WheelPhysics> m_Physics;
    Engine::ParticleEmission m_EmitParams;
    Engine::Ref<Engine::ParticleSystem> m_Particles;
    float m_LastParticleTime = -1;
    float m_SlipTime = 0;
    std::minstd_rand m_Random;
};

} // namespace Drovik::Vehicles
