#pragma once

#include "engine/base/Event.h"
#include "engine/scene/SceneObject.h"

namespace Drovik {

/// What the camera can follow.
class ICameraTarget {
public:
    virtual Engine::SceneObject& Transform() const = 0;
    /// Metres a second.
    virtual Vector3 Velocity() const = 0;
    /// Whether the camera may swing back behind it by itself.
    virtual bool AllowedRecentering() const = 0;

    // For following a vehicle
    virtual float Length() const { return 0; }
    virtual float Height() const { return 0; }
    virtual bool IsDrivenByLocalPlayer() const { return false; }

    Engine::Event<> OnDestroyed;
    Engine::Event<> OnLengthChanged;

protected:
    ~ICameraTarget() = default;
};

} // namespace Drovik
