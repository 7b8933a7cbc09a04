#pragma once

#include "game/vehicles/controllers/Automobile.h"
#include "game/vehicles/controllers/Bike.h"
#include "game/vehicles/parts/SwingingPart.h"

namespace Drovik::Vehicles {

/// A two-wheeler with an engine. Its front mudguard rides with the fork's spring, and its rear swing-arm points at
/// the rear wheel. Its model's parts are "handlebars", "mudguard", "forks_front" and "forks_rear".
class Motorbike final : public Bike, public SwitchedEngine {
public:
    void CacheMainThreadData() override;
    void UpdateJob(float deltaTime, const Vector3& cameraPosition) override;
    void UpdateMainThread() override;

private:
    void OnCreate() override;
    void ParseComponents() override;
    void SetupHandlebars();

    /// The front wheel's model without its spin: the fork, turned by the steering.
    Drovik::TransformCache FrontWheelFrame() const;

    Engine::Ref<Engine::SceneObject> m_FrontAxle; ///< the mudguard
    Engine::Ref<Engine::SceneObject> m_ForksRear;
    Vector3 m_FrontAxleOffset; ///< of the mudguard from the front wheel, along the fork's axes
    Vector3 m_FrontAxlePosition;
    SwingingPart m_RearAxle;

    // Cached for the job
    Drovik::TransformCache m_FrontWheelCache;
    Vector3 m_RearWheelPosition;
};

} // namespace Drovik::Vehicles
