#pragma once

#include "engine/scene/Component.h"

namespace Drovik::Vehicles {

/// Runs every vehicle's frame in three stages: caching on the main thread, arithmetic on the workers, applying on the
/// main thread again.
class VehicleUpdateSystem final : public Engine::Component {
    void Update() override;
};

} // namespace Drovik::Vehicles
