#pragma once

#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/LayerManager.h"
#include "game/physics/Buoyancy.h"
#include "game/world/water/TidewellDataProvider.h"
#include "game/world/water/WaterShader.h"
#include "game/world/water/Waves.h"
#include "tests/support/Obstacles.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Testing {

/// The scene's water settings, with its water-height provider.
inline Tidewell::TidewellDataProvider& AddWaterSettings() {
    Engine::SceneObject& settings = Engine::SceneObject::Create("Water Settings");
    settings.Add<BuoyancySettings>();
    return settings.Add<Tidewell::TidewellDataProvider>();
}

/// A square of sea, its trigger 100 m deep. `waves` scales the corners' waves; 0 is a still sea at the centre's height.
inline Tidewell::WaterObject& AddWater(const Vector3& center, float size, float waves = 0) {
    Engine::SceneObject& object = ObjectAt(center);
    object.SetLayer(LayerManager::Water);
    auto material = std::make_shared<Engine::Material>(Tidewell::WaterShader);
    material->SetFloat("_WaveCount", waves > 0 ? 2 : 0);
    material->SetFloat("_Speed", 1);
    material->SetFloat("_WaveSpeed", 1);
    material->SetFloat("_WaveDistance", 0.8f);
    material->SetFloat("_WaveSteepness", 0.2f);
    material->SetVector("_WaveDirection", {1, 1, 1, 1});
    object.Add<Engine::MeshRenderer>(nullptr, Engine::MaterialList{material});
    object.Add<Engine::BoxCollider>(Vector3(size, 100, size), Vector3(0, -50, 0)).SetTrigger(true);
    const auto corner = [&](float x, float z) { return WaterPlane::Point{center + Vector3(x, 0, z), {}, waves}; };
    const float half = size / 2;
    return object.Add<Tidewell::WaterObject>(std::make_shared<WaterPlane>(
        1, WaterPlane::Corners{corner(half, half), corner(-half, half), corner(half, -half), corner(-half, -half)}));
}

/// A scene with the water settings, to which a test adds its water.
class WaterScene : public SceneTest {
protected:
    Tidewell::TidewellDataProvider* Provider = &AddWaterSettings();
};

} // namespace Drovik::Testing
