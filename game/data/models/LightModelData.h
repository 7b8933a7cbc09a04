#pragma once

#include "engine/render/Light.h"
#include "game/data/models/MaterialSlot.h"

namespace Drovik {

/// On a map object's model: the lights that come on at night, and the material slots that glow with them.
class LightModelData final : public Engine::Component {
public:
    using VisualComponentMaterial = MaterialSlot;

    std::vector<Engine::Ref<Engine::Light>> Lights;
    std::vector<VisualComponentMaterial> Materials;
};

} // namespace Drovik
