/*
 * Hands out the current scene's `Stage`; the environment and the quality settings are parts of it.
 */
#include "engine/render/Stage.h"

#include "engine/scene/SceneLocal.h"

namespace Drovik::Engine {

Stage& Stage::Current() {
    static SceneLocal<Stage> stage;
    return *stage;
}

Environment& Environment::Current() {
    return Stage::Current().Surroundings;
}

Quality& Quality::Current() {
    return Stage::Current().Settings;
}

} // namespace Drovik::Engine
