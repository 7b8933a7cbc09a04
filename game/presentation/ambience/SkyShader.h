#pragma once

#include "engine/render/Shader.h"

namespace Drovik {

/// "Drovik/Skybox": bands of colour, a glow round the sun, the sun's disc, and with "NIGHT_SKY" the moon and the stars.
/// "CUBEMAP_RENDERING" leaves out all that is too small for a reflection.
extern const Engine::Shader SkyShader;

} // namespace Drovik
