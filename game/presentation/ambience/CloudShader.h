#pragma once

#include "engine/render/Shader.h"

namespace Drovik {

/// "Drovik/Clouds": a soft, round puff of "_Color" times the particle's tint, a little darker at its foot, with no
/// texture to read and no fog: clouds stand beyond it.
extern const Engine::Shader CloudShader;

} // namespace Drovik
