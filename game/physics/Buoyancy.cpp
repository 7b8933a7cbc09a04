/*
 * Tracks which waters a body touches and applies the result of the shared water check to it.
 * Entering water adds a contact, each physics step queues the body with BuoyancySystem, and
 * ApplyCheck receives the forces and surface data found for it. For a land vehicle it also starts
 * two coroutines that limit spin and change lift over time, and stops the engine once it is
 * submerged. Leaving the last water cancels them. A separate component leans a boat's model
 * against its roll.
 */
#include "game/physics/Buoyancy.h"

#include "engine/async/Waits.h"
#include "engine/scene/SceneLocal.h"
#include "game/physics/BuoyancySystem.h"
#include "game/physics/ShipController.h"
#include "game/services/ModelUtils.h"
#include "game/vehicles/controllers/Automobile.h"
#include "game/vehicles/controllers/Boat.h"

namespace Drovik {
namespace {

using Mode = Buoyancy::BuoyancyMode;
using Tidewell::WaterObject;

Engine::SceneLocal<BuoyancySettings*> s_Settings;

constexpr float RiseTime = 5;       ///< seconds that a drowning vehicle first rides higher
constexpr float RiseRate = 6;       ///< displacement gained a second meanwhile
constexpr float SettleRate = 8.75f; ///< and lost a second afterwards

} // namespace

BuoyancySettings* BuoyancySettings::Instance() {
    return *s_Settings;
}

void BuoyancySettings::OnCreate() {
    *s_Settings = this;
}

void BuoyancySettings::OnDestroy() {
    // Only the registered instance clears the entry, so destroying an older one does not remove
    // its successor.
    if (*s_Settings == this)
        *s_Settings = nullptr;
}

void Buoyancy::OnCreate() {
    m_Rigidbody = Object().GetInParents<Engine::Rigidbody>();
    m_Boat = Object().Get<Vehicles::Boat>();
    m_Vehicle = Object().Get<Vehicles::BaseVehicle>();
    m_Wheeled = dynamic_cast<Vehicles::WheeledVehicle*>(m_Vehicle.Get());
    // One point at the local origin stands in for an empty list, since Share divides by the number
    // of points.
    if (SamplePoints.empty())
        SamplePoints.emplace_back();
    // A hull with a HullMass among its parents keeps the centre of mass it already has.
    if (m_Boat && m_Rigidbody && !Object().GetInParents<Velmont::Keelwater::HullMass>())
        m_Rigidbody->SetCenterOfMass(CenterOfMass);
}

void Buoyancy::OnDestroy() {
    // Contacts hold subscriptions on the waters, which could otherwise call back into a destroyed
    // component.
    for (const auto& water : m_WaterContacts) {
        if (water)
            water->OnDestroyed.Unsubscribe(*this);
    }
}

void Buoyancy::OnWaterEnter(Engine::Collider& collider) {
    WaterObject* water = collider.Object().Get<WaterObject>();
    // A water already in the list is not added again, so it is subscribed to only once.
    if (!water || std::ranges::count(m_WaterContacts, water, &Engine::Ref<WaterObject>::Get) > 0)
        return;
    // A water may be destroyed while it is still touched; this removes the contact without waiting
    // for an exit event.
    water->OnDestroyed.Subscribe(*this, &Buoyancy::RemoveWaterObject);
    m_WaterContacts.emplace_back(water);
    // Bodies other than boats are enabled only while they have a contact; RemoveWaterObject
    // disables them after the last one.
    if (!m_Boat)
        SetEnabled(true);
}

void Buoyancy::OnWaterExit(Engine::Collider& collider) {
    if (WaterObject* water = collider.Object().Get<WaterObject>())
        RemoveWaterObject(*water);
}

void Buoyancy::RemoveWaterObject(WaterObject& water) {
    // Also drops references that have died. When nothing was removed, the return avoids repeating
    // the reset below.
    if (std::erase_if(m_WaterContacts, [&](const auto& touched) { return !touched || touched.Get() == &water; }) == 0)
        return;
    water.OnDestroyed.Unsubscribe(*this);
    if (m_Boat || IsInWater())
        return;
    // Whether it drove out or was put ashore in mid-drowning, on land it handles as before.
    ResetAsync();
    if (m_Vehicle)
        m_Vehicle->ResetBuoyancy();
    SetEnabled(false);
}

void Buoyancy::GeneratePoints() {
    const Bounds bounds = m_Vehicle ? m_Vehicle->CollidersBounds : Utils::GetCollidersLocalBounds(Object());
    const Vector3 size = bounds.Size();
    const float height = bounds.Center().y / 2.75f;
    // A vehicle 6 m long with its centre of mass at z = 0.5 gets its front points at 2.5 and its
    // rear points at -2.
    const float front = (m_Rigidbody ? m_Rigidbody->CenterOfMass().z : 0) + size.z / 3;
    SamplePoints = {{-size.x / 3, height, front},
                    {size.x / 3, height, front},
                    {-size.x / 3, height, -size.z / 3},
                    {size.x / 3, height, -size.z / 3}};
}

void Buoyancy::ResetAsync() {
    m_AngularVelocityAsync = m_DisplacementAsync = false;
}

void Buoyancy::FixedUpdate() {
    // A body in Boat mode without a Boat component is not queued.
    if (IsInWater() && m_Rigidbody && (Mode != Mode::Boat || m_Boat))
        BuoyancySystem::Get().Add(*this);
}

void Buoyancy::ApplyCheck(const FloatingBody& body) {
    // Only the sinking is the check's: an adjuster may have changed the displacement since it was copied.
    if (body.Displacement != body.Lift.Displacement)
        Displacement = body.Displacement;
    // Past this point at least one point is in water, so the mean height below cannot divide by
    // zero.
    if (body.PointsInWater == 0 || !m_Rigidbody)
        return;
    m_HasBreachedSurface = body.HasBreachedSurface;
    if (body.LastPointWater >= 0 && m_Boat)
        m_Boat->SetEnginesWater(BuoyancySystem::Get().Water(body.LastPointWater));
    // A cap still above the limit means that this body has not been slowed yet. The two flags keep
    // later steps from starting a second copy of either coroutine.
    if (body.Pushed && m_Rigidbody->MaxAngularVelocity() > MaxAngularVelocity) {
        if (!m_AngularVelocityAsync)
            AdjustAngularVelocity();
        if (!m_DisplacementAsync)
            AdjustDisplacement();
    }
    // Only the push is withheld from a wheeled vehicle that does not use forces; the depth limit
    // and engine check below still apply.
    if (!IsForceBlocked()) {
        m_Rigidbody->AddForce(body.Acceleration, Engine::ForceMode::Acceleration);
        m_Rigidbody->AddTorque(body.Torque);
    }
    if (m_Boat || Mode != Mode::Other || !m_Vehicle)
        return;

    // The mean surface height over the submerged points stands for the water level in the checks
    // that follow.
    const float waterHeight = body.HeightSum / static_cast<float>(body.PointsInWater);
    HoldAboveDeep(waterHeight);
    if (!m_HasBreachedSurface)
        m_Vehicle->ResetBuoyancy();
    else if (auto* engine = dynamic_cast<Vehicles::IEngine*>(m_Vehicle.Get()); engine && EngineIsSubmerged(waterHeight))
        engine->SetEngineState(false);
}

float Buoyancy::Lift::At(float pointHeight, float waterHeight, float climb) const {
    // Lift grows over the first metre of depth and then stays level: 0.5 m under with a
    // displacement of 25 gives 12.5.
    float amount = Math::Clamp01(waterHeight - (pointHeight - DepthOffset)) * Displacement;
    // Climb is negative in a fall, so subtracting adds lift: at -2 m/s and an impact displacement
    // of 5, 12.5 becomes 22.5. Points above the water get no impact lift.
    if (amount > 0 && climb < -ImpactThreshold)
        amount -= climb * ImpactDisplacement;
    return amount;
}

float Buoyancy::CalculateDisplacement(const Vector3& worldPoint, float waterHeight) const {
    return CurrentLift().At(worldPoint.y, waterHeight, m_Rigidbody->Velocity().y);
}

bool Buoyancy::IsForceBlocked() const {
    return m_Wheeled && !m_Wheeled->Physics().UseForce;
}

float Buoyancy::Share() const {
    // Four sample points with two divisions each give every force point an eighth of the push, so
    // adding points does not add lift.
    return 1.f / static_cast<float>(SamplePoints.size()) / static_cast<float>(std::max(Divisions, 1));
}

bool Buoyancy::EngineIsSubmerged(float waterHeight) const {
    // Once drowning has begun the engine counts as submerged, even if a wave or the extra lift
    // raises it above the surface.
    if (m_AngularVelocityAsync || m_DisplacementAsync)
        return true;
    if (!m_Vehicle)
        return false;
    const Bounds& bounds = m_Vehicle->Bounds;
    const Vector3 engine(bounds.Center().x, bounds.Min.y + bounds.Size().y * NormalizedEngineDepth, bounds.Center().z);
    return waterHeight >= Object().TransformPoint(engine).y;
}

void Buoyancy::HoldAboveDeep(float waterHeight) {
    const float floor = waterHeight - DeepestDrift;
    if (const Vector3 position = m_Rigidbody->Position(); position.y < floor) {
        m_Rigidbody->SetPosition({position.x, floor, position.z});
        // Removes the vertical speed and keeps the horizontal, so that the wreck drifts on without
        // building up falling speed against the limit.
        m_Rigidbody->SetVelocity(m_Rigidbody->Velocity() * Vector3(1, 0, 1));
    }
}

Engine::Task<> Buoyancy::AdjustAngularVelocity() {
    if (IsForceBlocked())
        co_return;
    m_AngularVelocityAsync = true;
    co_await Engine::NextStep();
    // Waits until the body has breached the surface, then lowers the cap, which ends the loop. The
    // flag stays set until ResetAsync, which also ends the wait early.
    while (m_Rigidbody && m_Rigidbody->MaxAngularVelocity() > MaxAngularVelocity && m_AngularVelocityAsync) {
        if (m_HasBreachedSurface)
            m_Rigidbody->SetMaxAngularVelocity(MaxAngularVelocity);
        co_await Engine::NextFrame();
    }
}

Engine::Task<> Buoyancy::AdjustDisplacement() {
    m_DisplacementAsync = true;
    co_await Engine::NextStep();
    // The timer runs down even while the surface is not breached, but lift is gained only when it
    // is. Five full seconds add about 30, taking the default 25 to 55.
    for (float timer = RiseTime; timer > 0 && m_DisplacementAsync; co_await Engine::NextFrame()) {
        timer -= Engine::Time::DeltaTime();
        if (m_HasBreachedSurface)
            Displacement += Engine::Time::DeltaTime() * RiseRate;
    }
    // From 55, losing 8.75 a second reaches the floor of 4 in about 5.8 s. Clearing the flag ends
    // either phase and leaves the displacement where it stands.
    while (Displacement > LeastDisplacement && m_DisplacementAsync) {
        if (m_HasBreachedSurface)
            Displacement -= Engine::Time::DeltaTime() * SettleRate;
        co_await Engine::NextFrame();
    }
}

float BoatStabilization::AdjustAngle(float angle) {
    // One turn is enough for angles within a turn of zero: 350 becomes -10.
    if (angle > 180)
        angle -= 360;
    if (angle < -180)
        angle += 360;
    return angle;
}

void BoatStabilization::LateUpdate() {
    Engine::SceneObject* hull = Object().Children().empty() ? nullptr : Object().Children().front();
    if (!hull)
        return;
    constexpr float LargestTilt = 89; // degrees; beyond, the hull is upside down and left alone
    constexpr float LeanShare = 0.5f;
    constexpr float FullRoll = 10; // degrees from which the hull follows at its quickest
    // The clamp keeps rounding in the dot product from pushing acos outside its domain, which
    // would give NaN.
    const float tilt = glm::degrees(std::acos(Math::Clamp(Math::Dot(Object().Up(), Math::Up), -1, 1)));
    const float roll = AdjustAngle(Math::EulerAngles(Object().LocalRotation()).z);
    const float signedTilt = roll < 0 ? -tilt : tilt;
    // The model leans back by half the roll, so 20 degrees aims for -10; near upside down the
    // target is no lean at all.
    const Quaternion target = std::abs(signedTilt) < LargestTilt ? Math::Euler(0, 0, -LeanShare * roll) : Quaternion();
    // The rate is a time in seconds: a roll of 20 with damping 1 gives 1 / 10 = 0.1 s, so a 0.02 s
    // frame covers 20% of the way. A roll of exactly zero makes it infinite or NaN, and the check
    // then leaves the hull as it is.
    if (const float rate = RollDamping / std::min(std::abs(roll), FullRoll); std::isfinite(rate) && rate > 0)
        hull->SetLocalRotation(
            Math::Slerp(hull->LocalRotation(), target, Math::Clamp01(Engine::Time::DeltaTime() / rate)));
}

} // namespace Drovik
