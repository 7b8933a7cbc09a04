#pragma once

#include "engine/physics/Physics.h"

namespace Drovik {

/// Steps all wheeled vehicles together: the main thread copies what the stages need, the workers cast the rays and do
/// the maths, and the main thread applies the forces. Each stage ends before the next begins, so there are no locks,
/// and the result doesn't depend on the number of threads.
class WheeledVehiclePhysicsSystem final : public Engine::Component {
private:
    void FixedUpdate() override;
    void Update() override;

    void FindGround();

    /// One for each wheel; kept between steps only for their memory.
    std::vector<Engine::RayCommand> m_RaycastCommands;
    std::vector<Engine::RaycastHit> m_RaycastHits;
};

} // namespace Drovik
