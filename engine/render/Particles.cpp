/*
 * Runs a fixed pool of particles, each tied to a child object with a renderer. `OnCreate` builds
 * the pool and must run before `Emit`, which only fills in a slot's state. `Update` ages and moves
 * the living ones, and `LateUpdate` carries the state over to the renderers: whether they are on,
 * their pose, size and tint.
 */
#include "engine/render/Particles.h"

#include "engine/async/Time.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/WindZone.h"

namespace Drovik::Engine {
namespace {

/// A metre square in the xy plane, its front towards -z, where a camera looking along its own z sees it.
std::shared_ptr<Mesh> Quad() {
    // Made once and shared by all systems, since renderers are drawn together only if they share a
    // mesh.
    static const auto s_Quad =
        std::make_shared<Mesh>(MeshData{.Vertices = {{{-0.5f, 0.5f, 0}, -Math::Forward, {0, 0}},
                                                     {{0.5f, 0.5f, 0}, -Math::Forward, {1, 0}},
                                                     {{0.5f, -0.5f, 0}, -Math::Forward, {1, 1}},
                                                     {{-0.5f, -0.5f, 0}, -Math::Forward, {0, 1}}},
                                        .Indices = {0, 1, 2, 0, 2, 3}});
    return s_Quad;
}

bool IsSound(const ParticleEmission& e) {
    // `Lifetime` is later a divisor, so 0 must not get through.
    return Math::IsFinite(e.Position) && Math::IsFinite(e.Velocity) && Math::IsFinite(Vector4(e.StartColor)) &&
           std::isfinite(e.Size) && std::isfinite(e.Lifetime) && std::isfinite(e.Rotation) &&
           std::isfinite(e.AngularVelocity) && e.Size > 0 && e.Lifetime > 0;
}

} // namespace

ParticleSystem::ParticleSystem(std::shared_ptr<const ParticleSettings> settings) : m_Settings(std::move(settings)) {
    // At least one slot is needed because `Emit` takes a remainder by the pool's size.
    if (!m_Settings || !m_Settings->Material || m_Settings->MaxParticles < 1)
        throw Error("A particle system needs a material and room for a particle");
}

void ParticleSystem::OnCreate() {
    m_Pool.resize(static_cast<size_t>(m_Settings->MaxParticles));
    for (Particle& particle : m_Pool) {
        SceneObject& object = SceneObject::Create("Particle", &Object());
        auto& renderer = object.Add<MeshRenderer>(Quad(), MaterialList{m_Settings->Material});
        renderer.CastsShadows = false;
        // No particle is alive yet; `LateUpdate` switches the renderer on once one is.
        renderer.SetEnabled(false);
        particle.Renderer = &renderer;
    }
}

void ParticleSystem::Emit(const ParticleEmission& emission) {
    if (!IsSound(emission)) {
        Log::Error("A particle that isn't finite, or has no size or life, was left out");
        return;
    }
    // The pool is a ring, and the slot is taken even if its particle still lives. With 128 slots,
    // the 129th emission replaces the first.
    Particle& particle = m_Pool[m_Next];
    m_Next = (m_Next + 1) % m_Pool.size();
    particle.Position = emission.Position;
    particle.Velocity = emission.Velocity;
    particle.Size = emission.Size;
    particle.Lifetime = emission.Lifetime;
    particle.Rotation = emission.Rotation;
    particle.AngularVelocity = emission.AngularVelocity;
    particle.StartColor = emission.StartColor;
    particle.Age = 0;
    particle.IsAlive = true;
}

int ParticleSystem::AliveCount() const {
    return static_cast<int>(std::ranges::count_if(m_Pool, &Particle::IsAlive));
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    // Clamped because a long frame would otherwise reverse the motion: a drag of 5 over 0.3 s
    // gives 1 - 1.5 = -0.5.
    const float slowing = std::max(0.f, 1 - m_Settings->Drag * dt);
    const double now = Time::Now();
    for (Particle& particle : m_Pool) {
        if (!particle.IsAlive)
            continue;
        particle.Age += dt;
        if (particle.Age >= particle.Lifetime) {
            particle.IsAlive = false;
            continue;
        }
        // Drag and rise balance at a speed of `Rise` / `Drag`, so with the defaults a particle
        // tends towards 0.5 m/s upwards.
        particle.Velocity = particle.Velocity * slowing + Math::Up * (m_Settings->Rise * dt);
        particle.Position += particle.Velocity * dt;
        // Wind shifts the position and not the velocity, so it neither builds up nor is slowed by
        // drag. It is left out in local space, where the position isn't a world one.
        if (m_Settings->WindFactor != 0 && !m_Settings->LocalSpace)
            particle.Position += WindZone::At(particle.Position, now) * (m_Settings->WindFactor * dt);
        // Wrapping keeps the angle small enough for a float to stay precise; the sign is kept, so
        // -370 becomes -10.
        particle.Rotation = std::fmod(particle.Rotation + particle.AngularVelocity * dt, 360.f);
    }
}

float ParticleSystem::Opacity(const Particle& particle) const {
    const float lived = Math::Clamp01(particle.Age / particle.Lifetime);
    const float fadeIn = Math::Clamp01(m_Settings->FadeIn);
    // With a `FadeIn` of 0.1, a particle at 0.05 of its life has in = 0.5 and out = 1, and at 0.55
    // it has in = 1 and out = 0.45 / 0.9 = 0.5. The conditions avoid dividing by 0: at 0 it starts
    // at full opacity, and at 1 it never fades out.
    const float in = fadeIn > 0 ? Math::Clamp01(lived / fadeIn) : 1;
    const float out = fadeIn < 1 ? Math::Clamp01((1 - lived) / (1 - fadeIn)) : 1;
    return particle.StartColor.a * in * out;
}

void ParticleSystem::LateUpdate() {
    const Camera* camera = Camera::Main();
    Quaternion facing = camera ? camera->Object().Rotation() : Quaternion(1, 0, 0, 0);
    // The parent's rotation will be applied on top of the local one, so it is taken out here for
    // the quads to still face the camera.
    if (m_Settings->LocalSpace)
        facing = Math::Inverse(Object().Rotation()) * facing;
    for (Particle& particle : m_Pool) {
        // A renderer that is gone only costs its slot; the others go on.
        if (!particle.Renderer)
            continue;
        MeshRenderer& renderer = *particle.Renderer;
        // Switched only on a change, as enabling and disabling add the renderer to the stage's
        // list and remove it.
        if (renderer.IsEnabled() != particle.IsAlive)
            renderer.SetEnabled(particle.IsAlive);
        if (!particle.IsAlive)
            continue;
        const float lived = Math::Clamp01(particle.Age / particle.Lifetime);
        // With a `Growth` of 2, a particle of size 1 is 1.5 across at half its life.
        const float size = particle.Size * Math::Lerp(1, m_Settings->Growth, lived);
        // The spin is applied first, in the quad's own plane, so it turns about the view and
        // doesn't tilt the quad away.
        const Quaternion turned = facing * Math::Euler(0, 0, particle.Rotation);
        if (m_Settings->LocalSpace)
            renderer.Object().SetLocalPose(particle.Position, turned);
        else
            renderer.Object().SetPose(particle.Position, turned);
        renderer.Object().SetLocalScale({size, size, size});
        // The fade goes into the renderer's own look; put into the material, it would change every
        // particle that shares it.
        renderer.SetLook({.Tint = Color(Vector3(particle.StartColor), Opacity(particle))});
    }
}

} // namespace Drovik::Engine
