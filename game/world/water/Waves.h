#pragma once

#include "game/world/water/WaterObject.h"

/// The waves, as the physics feels them. `WaterShader` draws the same sum. Main thread only.
namespace Drovik::Tidewell::Buoyancy {

/// Seconds; the one clock of the shader and of the samples.
void SetCustomTime(float time);

struct WaveSample {
    float Height = 0; ///< in the world
    Vector3 Normal;
};

/// `rollStrength` scales how far the normal leans. The material's values are read once, unless `dynamicMaterial`.
WaveSample SampleWaves(const Vector3& position, const WaterObject& water, float rollStrength,
                       bool dynamicMaterial = false);

} // namespace Drovik::Tidewell::Buoyancy
