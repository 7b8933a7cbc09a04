#pragma once

#include "engine/render/MeshRenderer.h"

namespace Drovik {

/// One material slot of one renderer.
struct MaterialSlot {
    Engine::Ref<Engine::MeshRenderer> Renderer;
    int Index = 0;

    bool operator==(const MaterialSlot&) const = default;
};

} // namespace Drovik
