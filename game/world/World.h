/*
 * Hands callers a reference to the RoadGraph that a function-local static SceneLocal holds.
 */
#pragma once

#include "engine/scene/SceneLocal.h"
#include "game/world/roads/RoadGraph.h"

namespace Drovik::World {

inline Drovik::RoadGraph& RoadGraph() {
    static Engine::SceneLocal<Drovik::RoadGraph> s_RoadGraph;
    return *s_RoadGraph;
}

} // namespace Drovik::World
