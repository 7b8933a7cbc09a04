#pragma once

#include "engine/base/Event.h"
#include "engine/scene/SceneObject.h"

namespace Drovik {

/// Base of whatever the server places and moves as a body: actors, players and vehicles.
class Entity : public Engine::Component {
public:
    Engine::Event<> OnDestroyed;

protected:
    /// An override must call it.
    void OnDestroy() override { OnDestroyed.Raise(); }
};

} // namespace Drovik
