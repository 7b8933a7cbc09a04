#pragma once

#include "game/physics/vehicles/LeanController.h"
#include "game/vehicles/controllers/WheeledVehicle.h"

namespace Drovik::Vehicles {

/// A two-wheeler: it is held upright, and leans into its turns, by a force above its centre of mass that is worked out
/// in the physics job. Its model names its wheels "wheel_front" and "wheel_rear".
class Bike : public WheeledVehicle {
public:
    static constexpr float MaxLeanAngle = 33; ///< degrees, at 90 km/h

    /// Degrees, positive to the right.
    float LeanAngle() const { return m_Lean.LeanAngle(); }
    /// Newtons, as of the last step.
    const Vector3& LeanForce() const { return m_Lean.Force(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    bool AcceptsHandling(const CommonVehicleHandling& handling) const override;
    void OnHandlingsUpdate() override;

    /// Finds the named parts of the model; called on creation.
    virtual void ParseComponents();
    /// Turns each part that is there about the world `axis`.
    void CreateHandlebars(std::initializer_list<Engine::SceneObject*> transforms, const Vector3& axis);
    /// Of the lean to the most that it may lean at its speed, unsigned.
    float LeanInput() const { return std::abs(LeanAngle() / MaxLeanAngle); }
    /// Its first active part of that name, if any.
    Engine::SceneObject* FindPart(std::string_view name);

    Engine::Ref<WheelPhysics> m_FrontWheel, m_RearWheel;
    Engine::Ref<Engine::SceneObject> m_ForksFront, m_Handlebars;

private:
    void OnPhysicsCacheData() { m_BodyCache = Drovik::TransformCache(Object()); }
    void OnPhysicsUpdateMainThread();

    LeanController m_Lean{MaxLeanAngle};
    Drovik::TransformCache m_BodyCache; ///< of the body as the step begins, for the job
};

} // namespace Drovik::Vehicles
