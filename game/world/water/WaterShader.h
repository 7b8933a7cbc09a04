#pragma once

#include "engine/render/Shader.h"

namespace Drovik::Tidewell {

/// "Drovik/Water": the waves of `Buoyancy::SampleWaves` under a mirror of the sky. Between the two distances of
/// "_FadeRange" it melts into the sky behind it, which hides where the loaded water ends.
extern const Engine::Shader WaterShader;

} // namespace Drovik::Tidewell
