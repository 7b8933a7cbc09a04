#include "game/physics/Buoyancy.h"

#include "engine/async/Waits.h"
#include "engine/scene/SceneLocal.h"
#include "game/physics/ShipController.h"
#include "game/services/ModelUtils.h"
#include "game/vehicles/controllers/Automobile.h"
#include "game/vehicles/controllers/Boat.h"
#include "game/world/water/Waves.h"

namespace Drovik {
namespace {

using Mode = Buoyancy::BuoyancyMode;
using Tidewell::WaterObject;

Engine::SceneLocal<BuoyancySettings*> s_Settings;

constexpr float RollStrength = 0.1f;
constexpr float DivisionSpacing = 0.5f; ///< metres along the length
constexpr float SidewaysSpeed = 50;     ///< m/s at which a boat's points meet on its centre line
constexpr float RightingLift = 1.5f;    ///< metres above a land vehicle's point at which its push acts
constexpr float ShallowDepth = 0.66f;   ///< metres; a point shallower than this is slowed fully
constexpr float DeepViscosity = 0.33f;  ///< the share of the slowing deeper down, but for land vehicles
constexpr float LandViscosity = 4.5f;   ///< land vehicles are slowed this much more
constexpr float LeastDisplacement = 4;  ///< m/s²; where sinking ends
constexpr float RiseTime = 5;           ///< seconds that a drowning vehicle first rides higher
constexpr float RiseRate = 6;           ///< displacement gained a second meanwhile
constexpr float SettleRate = 8.75f;     ///< and lost a second afterwards

} // namespace

BuoyancySettings* BuoyancySettings::Instance() {
    return *s_Settings;
}

void BuoyancySettings::OnCreate() {
    *s_Settings = this;
}

void BuoyancySettings::OnDestroy() {
    if (*s_Settings == this)
        *s_Settings = nullptr;
}

void Buoyancy::OnCreate() {
    m_Rigidbody = Object().GetInParents<Engine::Rigidbody>();
    m_Boat = Object().Get<Vehicles::Boat>();
    m_Vehicle = Object().Get<Vehicles::BaseVehicle>();
    if (SamplePoints.empty())
        SamplePoints.emplace_back();
    if (m_Boat && m_Rigidbody && !Object().GetInParents<Velmont::Keelwater::HullMass>())
        m_Rigidbody->SetCenterOfMass(CenterOfMass);
}

void Buoyancy::OnDestroy() {
    for (const auto& water : m_WaterContacts) {
        if (water)
            water->OnDestroyed.Unsubscribe(*this);
    }
}

void Buoyancy::OnWaterEnter(Engine::Collider& collider) {
    WaterObject* water = collider.Object().Get<WaterObject>();
    if (!water || std::ranges::count(m_WaterContacts, water, &Engine::Ref<WaterObject>::Get) > 0)
        return;
    water->OnDestroyed.Subscribe(*this, &Buoyancy::RemoveWaterObject);
    m_WaterContacts.emplace_back(water);
    if (!m_Boat)
        SetEnabled(true);
}

void Buoyancy::OnWaterExit(Engine::Collider& collider) {
    if (WaterObject* water = collider.Object().Get<WaterObject>())
        RemoveWaterObject(*water);
}

void Buoyancy::RemoveWaterObject(WaterObject& water) {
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
    if (IsInWater())
        BuoyancyCheck();
}

WaterObject* Buoyancy::WaterAt(const Vector3& point) const {
    WaterObject* found = nullptr;
    for (const auto& water : m_WaterContacts) {
        if (water && water->IsPointInside(point))
            found = water.Get();
    }
    return found;
}

void Buoyancy::BuoyancyCheck() {
    if (!m_Rigidbody || (Mode == Mode::Boat && !m_Boat))
        return;
    const Engine::SceneObject& object = Object();
    const float step = Engine::Time::DeltaTime();
    const int spread = (std::max(Divisions, 1) - 1) / 2;
    float heightSum = 0;
    int pointsInWater = 0;

    for (size_t i = 0; i < SamplePoints.size(); ++i) {
        const Vector3 world = object.TransformPoint(SamplePoints[i]);
        Vector3 local = SamplePoints[i];
        if (Mode == Mode::Boat)
            local.x *= 1 - m_Vehicle->Speed() / SidewaysSpeed;
        const Vector3 point = Mode == Mode::Boat ? object.TransformPoint(local) : world;

        WaterObject* water = WaterAt(point);
        if (!water)
            continue;
        if (i + 1 == SamplePoints.size() && m_Boat)
            m_Boat->SetEnginesWater(*water);
        const float height = Tidewell::Buoyancy::SampleWaves(point, *water, RollStrength).Height;
        heightSum += height;
        ++pointsInWater;
        m_HasBreachedSurface = false;

        for (int j = -spread; j <= spread; ++j) {
            if (IsSinking && point.y <= height && Mode != Mode::Other)
                Displacement = std::max(Displacement - step * SinkSpeed, LeastDisplacement);
            const float amount = CalculateDisplacement(world, height);
            if (amount == 0)
                continue;
            m_HasBreachedSurface = true;
            const Vector3 force = point + object.Forward() * (static_cast<float>(j) * DivisionSpacing);
            ApplyBuoyancyForce(force, amount);
            const float factor = force.y - height < ShallowDepth ? 1 : Mode == Mode::Other ? 0 : DeepViscosity;
            ApplyViscosityForce(force, factor);
        }
    }
    if (m_Boat || Mode != Mode::Other || !m_Vehicle || pointsInWater == 0)
        return;

    const float waterHeight = heightSum / static_cast<float>(pointsInWater);
    HoldAboveDeep(waterHeight);
    if (!m_HasBreachedSurface)
        m_Vehicle->ResetBuoyancy();
    else if (auto* engine = dynamic_cast<Vehicles::IEngine*>(m_Vehicle.Get()); engine && EngineIsSubmerged(waterHeight))
        engine->SetEngineState(false);
}

float Buoyancy::CalculateDisplacement(const Vector3& worldPoint, float waterHeight) const {
    float amount = Math::Clamp01(waterHeight - (worldPoint.y - DepthOffset)) * Displacement;
    if (const float falling = m_Rigidbody->Velocity().y; amount > 0 && falling < -ImpactThreshold)
        amount -= falling * ImpactDisplacement;
    return amount;
}

bool Buoyancy::IsForceBlocked() const {
    const auto* wheeled = dynamic_cast<const Vehicles::WheeledVehicle*>(m_Vehicle.Get());
    return wheeled && !wheeled->Physics().UseForce;
}

float Buoyancy::Share() const {
    return 1.f / static_cast<float>(SamplePoints.size()) / static_cast<float>(std::max(Divisions, 1));
}

void Buoyancy::ApplyBuoyancyForce(Vector3 point, float amount) {
    if (Mode == Mode::Other) {
        point.y += RightingLift;
        if (amount > 0 && m_Rigidbody->MaxAngularVelocity() > MaxAngularVelocity) {
            if (!m_AngularVelocityAsync)
                AdjustAngularVelocity();
            if (!m_DisplacementAsync)
                AdjustDisplacement();
        }
    }
    if (!IsForceBlocked())
        m_Rigidbody->AddForceAtPosition(Math::Up * (amount * Share()), point, Engine::ForceMode::Acceleration);
}

void Buoyancy::ApplyViscosityForce(const Vector3& point, float factor) {
    const BuoyancySettings* settings = BuoyancySettings::Instance();
    if (IsForceBlocked() || !settings)
        return;
    Vector3 force = -m_Rigidbody->Velocity() * (settings->Viscosity * factor * Share());
    if (Mode == Mode::Other)
        force *= LandViscosity;
    m_Rigidbody->AddForceAtPosition(force, point, Engine::ForceMode::Acceleration);
}

bool Buoyancy::EngineIsSubmerged(float waterHeight) const {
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
        m_Rigidbody->SetVelocity(m_Rigidbody->Velocity() * Vector3(1, 0, 1));
    }
}

Engine::Task<> Buoyancy::AdjustAngularVelocity() {
    if (IsForceBlocked())
        co_return;
    m_AngularVelocityAsync = true;
    co_await Engine::NextStep();
    while (m_Rigidbody && m_Rigidbody->MaxAngularVelocity() > MaxAngularVelocity && m_AngularVelocityAsync) {
        if (m_HasBreachedSurface)
            m_Rigidbody->SetMaxAngularVelocity(MaxAngularVelocity);
        co_await Engine::NextFrame();
    }
}

Engine::Task<> Buoyancy::AdjustDisplacement() {
    m_DisplacementAsync = true;
    co_await Engine::NextStep();
    for (float timer = RiseTime; timer > 0 && m_DisplacementAsync; co_await Engine::NextFrame()) {
        timer -= Engine::Time::DeltaTime();
        if (m_HasBreachedSurface)
            Displacement += Engine::Time::DeltaTime() * RiseRate;
    }
    while (Displacement > LeastDisplacement && m_DisplacementAsync) {
        if (m_HasBreachedSurface)
            Displacement -= Engine::Time::DeltaTime() * SettleRate;
        co_await Engine::NextFrame();
    }
}

float BoatStabilization::AdjustAngle(float angle) {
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
    const float tilt = glm::degrees(std::acos(Math::Clamp(Math::Dot(Object().Up(), Math::Up), -1, 1)));
    const float roll = AdjustAngle(Math::EulerAngles(Object().LocalRotation()).z);
    const float signedTilt = roll < 0 ? -tilt : tilt;
    const Quaternion target = std::abs(signedTilt) < LargestTilt ? Math::Euler(0, 0, -LeanShare * roll) : Quaternion();
    if (const float rate = RollDamping / std::min(std::abs(roll), FullRoll); std::isfinite(rate) && rate > 0)
        hull->SetLocalRotation(
            Math::Slerp(hull->LocalRotation(), target, Math::Clamp01(Engine::Time::DeltaTime() / rate)));
}

} // namespace Drovik
