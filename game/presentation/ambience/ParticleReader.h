#pragma once

namespace Drovik {

/// Makes "ParticleSystem" known in models' extras: a system of particles in its node's space, on its node's layer, with
/// the particles that it starts with, which last. Fields: `Name`, `Shader` (by name, "Standard" by default), `Color`,
/// `MaxParticles`, `Growth`, `Drag`, `Rise`, `FadeIn`, `WindFactor`, and `Particles`, rows of x, y, z, size, rotation
/// and opacity.
void RegisterParticleReader();

} // namespace Drovik
