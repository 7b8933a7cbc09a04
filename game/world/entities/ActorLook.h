#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/SceneObject.h"

namespace Drovik {
class PedDefinition;
class WalkStyle;

namespace Engine {
class Model;
}
} // namespace Drovik

namespace Drovik::Entities {

/// A person's model and walk style, which stay loaded while this lives.
struct ActorLook {
    /// `Model` is empty if it couldn't be loaded.
    static Engine::Task<ActorLook> Load(const PedDefinition* definition);

    /// Gives the instance of another person this one's skin and proportions. Throws, having changed nothing, unless
    /// it has all the bones for that.
    void ApplyTo(Engine::SceneObject& ped) const;

    const PedDefinition* Definition = nullptr;
    Engine::Asset<Engine::Model> Model;
    std::shared_ptr<WalkStyle> Style; ///< counts as one of its users
};

} // namespace Drovik::Entities
