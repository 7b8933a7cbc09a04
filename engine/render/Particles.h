#pragma once

#include "engine/render/MeshRenderer.h"

namespace Drovik::Engine {

/// How the particles of a system look and move; systems made from one share its material.
struct ParticleSettings {
    std::string Name;
    std::shared_ptr<Material> Material; ///< transparent, usually
    int MaxParticles = 128;             ///< the newest replaces the oldest beyond this
    float Growth = 2;                   ///< times its first size that a particle ends at
    float Drag = 1;                     ///< 1/s, of its velocity
    float Rise = 0.5f;                  ///< m/s² upwards; below 0 it falls
    float FadeIn = 0.1f;                ///< share of its life over which it appears; it fades out over the rest
    float WindFactor = 0;               ///< share of the `WindZone`'s speed that a particle in world space drifts with
    /// Positions, velocities and sizes are in the system object's space, which may be scaled, and move with it.
    bool LocalSpace = false;
};

/// One particle to start.
struct ParticleEmission {
    Vector3 Position;
    Vector3 Velocity;          ///< m/s
    float Size = 1;            ///< metres across, at first
    float Lifetime = 1;        ///< seconds
    float Rotation = 0;        ///< degrees about the view
    float AngularVelocity = 0; ///< degrees a second
    Color StartColor{1};
};

/// Square billboards that face the main camera, each with its own life, speed, growth and fade. All of them share one
/// quad and the settings' material, so the painter draws them as one instanced batch. A fixed pool of them is made at
/// creation under the system's object, which should have no scale or rotation of its own unless they are in its local
/// space. Scaled clock, main thread.
class ParticleSystem final : public Component {
public:
    /// Throws without a material or a pool.
    explicit ParticleSystem(std::shared_ptr<const ParticleSettings> settings);

    /// One that isn't finite, or has no life or size, is a logged error and starts nothing.
    void Emit(const ParticleEmission& emission);

    const ParticleSettings& Settings() const { return *m_Settings; }
    int AliveCount() const;

private:
    struct Particle {
        Ref<MeshRenderer> Renderer;
        Vector3 Position, Velocity;
        float Size = 0, Lifetime = 0, Age = 0, Rotation = 0, AngularVelocity = 0;
        Color StartColor;
        bool IsAlive = false;
    };

    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;
    float Opacity(const Particle& particle) const;

    std::shared_ptr<const ParticleSettings> m_Settings;
    std::vector<Particle> m_Pool;
    size_t m_Next = 0; ///< the slot that the next emission takes
};

} // namespace Drovik::Engine
