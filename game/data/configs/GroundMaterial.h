#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/Particles.h"
#include "engine/scene/Component.h"

namespace Drovik {

enum class SurfaceType { Hard, Soft };
enum class ParticlesMode { PressureAndSkid, PressureAndVelocity };

/// What a surface is like to drive on. An asset.
struct GroundMaterial {
    static std::shared_ptr<GroundMaterial> Decode(const Path& file);

    float Grip = 1;
    float Drag = 0.1f;
    Drovik::SurfaceType SurfaceType = SurfaceType::Hard;
    Drovik::ParticlesMode ParticlesMode = ParticlesMode::PressureAndSkid;
    /// Of the marks that skidding tyres leave; null for none. Its texture is `TireMarksTexture`, which the main
    /// thread links when the marks are first laid.
    std::shared_ptr<Engine::Material> TireMarksMaterial;
    std::string TireMarksTexture;
    /// What the tyres throw up; null for nothing. Its material's texture is `ParticlesTexture`, linked likewise.
    std::shared_ptr<const Engine::ParticleSettings> ParticleSystem;
    std::string ParticlesTexture;
    std::string Sound; ///< the address of a soft ground's rolling loop; empty for none
};

/// Beside a collider: the material that wheels find there in place of the road's.
class GroundMaterialPreset final : public Engine::Component {
public:
    explicit GroundMaterialPreset(std::string_view address) : GroundMaterial(decltype(GroundMaterial)::Load(address)) {}

    Engine::Asset<Drovik::GroundMaterial> GroundMaterial;
};

} // namespace Drovik
