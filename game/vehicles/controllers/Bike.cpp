/*
 * Keeps a two-wheeler upright and leaning through three stages of the physics step. The cache
 * event copies the body's transform, the job hook feeds that copy to m_Lean, and the main-thread
 * event applies the resulting force to the rigidbody. The copy is what lets the job run without
 * touching the scene, so new job inputs must be cached the same way.
 */
#include "game/vehicles/controllers/Bike.h"

#include "game/services/Utils.h"
#include "game/vehicles/controllers/RiderHandling.h"
#include "game/vehicles/parts/Handlebars.h"

namespace Drovik::Vehicles {

void Bike::OnCreate() {
    WheeledVehicle::OnCreate();
    // Virtual, so a derived bike's parts are already found when this call returns to its own
    // OnCreate.
    ParseComponents();
    Physics().OnCacheData.Subscribe(*this, &Bike::OnPhysicsCacheData);
    Physics().OnUpdateMainThread.Subscribe(*this, &Bike::OnPhysicsUpdateMainThread);
    // On a worker: it reads only the cached body and the physics' inputs and speed, which nothing writes meanwhile.
    Physics().AddJobHook(this, [this](float deltaTime) {
        m_Lean.Update(m_BodyCache, Physics().Speed(), Physics().SteerInput, deltaTime);
    });
}

void Bike::OnDestroy() {
    WheeledVehicle::OnDestroy();
    // The hook captures this, so it must not outlive the bike; the physics is looked up again
    // because it may already be gone.
    if (auto* physics = Object().Get<WheeledVehiclePhysics>())
        physics->RemoveJobHooks(this);
}

bool Bike::AcceptsHandling(const CommonVehicleHandling& handling) const {
    return AcceptsRiderHandling(*this, handling) && WheeledVehicle::AcceptsHandling(handling);
}

void Bike::OnHandlingsUpdate() {
    WheeledVehicle::OnHandlingsUpdate();
    Physics().TireFrictionBalance = 0.45f;
    Physics().MaxSpeedReverse = 10;
    Physics().TireFriction = 1.5f;
}

// A wheel under another name is passed over, leaving its reference empty, so users of either wheel
// check it first.
void Bike::ParseComponents() {
    for (WheelPhysics* wheel : Physics().Wheels()) {
        if (wheel->Object().Name() == "wheel_front")
            m_FrontWheel = wheel;
        else if (wheel->Object().Name() == "wheel_rear")
            m_RearWheel = wheel;
    }
}

Engine::SceneObject* Bike::FindPart(std::string_view name) {
    return Utils::FindRecursive(Object(), name);
}

void Bike::CreateHandlebars(std::initializer_list<Engine::SceneObject*> transforms, const Vector3& axis) {
    for (Engine::SceneObject* transform : transforms) {
        if (transform)
            transform->Add<Handlebars>().Setup(Physics(), axis);
    }
}

void Bike::OnPhysicsUpdateMainThread() {
    // Applied above the centre of mass, the force also rolls the body, not just pushes it
    // sideways.
    if (Physics().UseForce)
        Rigidbody().AddForceAtPosition(m_Lean.Force(),
                                       Rigidbody().WorldCenterOfMass() + m_BodyCache.Up * LeanController::LeverHeight);
}

} // namespace Drovik::Vehicles
