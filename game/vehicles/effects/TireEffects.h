#pragma once

#include "game/data/configs/GroundMaterial.h"
#include "game/vehicles/effects/TireMarksMesh.h"

#include <map>

namespace Drovik::Vehicles {

class VehicleWheel;

/// Tyre marks and what tyres throw up, for every wheel of every vehicle: one mark mesh for each tyre-mark material
/// and one particle system for each ground material that wheels stand on. One lives in the scene. Main thread only.
class TireEffects final : public Engine::Component {
public:
    struct Settings;
    explicit TireEffects(const Settings& settings);
    TireEffects();

    struct Settings {
        int MarksLimit = 1024;        ///< segments of each mark mesh
        float MinDistance = 0.1f;     ///< metres between the points of a trail
        float GroundOffset = 0.01f;   ///< metres that marks are lifted along the ground's normal
        float TextureOffsetY = 0.05f; ///< texture inset at either end of a segment
        float Intensity = 0.8f;       ///< the most pressure that a mark shows
    };

    /// The scene's, or null.
    static TireEffects* Instance();

    /// The shared system of `material`, with a reference taken; null where it throws nothing up.
    Engine::ParticleSystem* CreateParticleSystem(const GroundMaterial& material);
    /// Gives a reference back, and destroys the system with the last one.
    void RemoveParticleSystem(const GroundMaterial& material);

    /// The mark mesh of that material, made on first use.
    TireMarksMesh& MarksMesh(const GroundMaterial& material);
    const std::map<const Engine::Material*, Engine::Ref<TireMarksMesh>>& MarksMeshes() const {
        return m_TireMarksMeshes;
    }

    const Settings Config;

private:
    struct PoolItem {
        Engine::Ref<Engine::ParticleSystem> Component;
        int References = 0;
    };

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    void UpdateMarks(VehicleWheel& wheel);

    std::map<const Engine::Material*, Engine::Ref<TireMarksMesh>> m_TireMarksMeshes;
    std::map<const GroundMaterial*, PoolItem> m_ParticleSystems;
};

} // namespace Drovik::Vehicles
