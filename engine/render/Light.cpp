/*
 * Keeps a light in the current stage's list exactly while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/render/Stage.h"

namespace Drovik::Engine {

void Light::OnEnable() {
    Stage::Current().Lights.Add(*this);
}

void Light::OnDisable() {
    Stage::Current().Lights.Remove(*this);
}

} // namespace Drovik::Engine
