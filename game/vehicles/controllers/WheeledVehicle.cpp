/*
 * Joins a vehicle to its wheeled physics, lights, engine sound and network records. A driver's
 * record suspends the wheels' forces and gravity for a short while, and Update restores them once
 * records stop coming. While the vehicle is towed, unoccupied records are neither taken nor sent,
 * and trailer records carry its pose instead. The engine sound is cached on the main thread,
 * advanced in the job, and switched on or off back on the main thread.
 */
#include "game/vehicles/controllers/WheeledVehicle.h"

#include "engine/async/Time.h"
#include "engine/base/Log.h"
#include "game/net/sync/SyncData.h"
#include "game/vehicles/controllers/Automobile.h"
#include "game/vehicles/handling/WheeledHandling.h"
#include "game/vehicles/parts/VehicleLights.h"
#include "game/vehicles/sound/EngineSound.h"
#include "game/vehicles/sound/WheelSounds.h"

namespace Drovik::Vehicles {
namespace {

using Engine::Clock;
using Engine::Time;
using Network::TrailerSyncData;

constexpr float ForcePause = 0.5f;        ///< seconds after a driver's record
constexpr float TrailerCorrection = 0.1f; ///< gentle, as the joint moves it too
constexpr int EngineSoundDetailLevel = 1; ///< the farthest at which the engine is heard: within its layers' reach

bool IsSyncDataEquals(const TrailerSyncData& a, const TrailerSyncData& b) {
    return a.TrailerID == b.TrailerID && Math::Distance(a.Position, b.Position) < 0.01f &&
           Math::Distance(a.Velocity, b.Velocity) < 0.001f &&
           Math::Distance(a.AngularVelocity, b.AngularVelocity) < 0.001f && Math::Angle(a.Rotation, b.Rotation) < 1;
}

} // namespace

void WheeledVehicle::OnCreate() {
    BaseVehicle::OnCreate();
    m_Lights = Object().Add<VehicleLights>();
    m_Physics = Object().Get<WheeledVehiclePhysics>();
    Object().Add<WheelSounds>();
    // A cast sideways to another base of the whole object; it gives null for a kind that has no
    // such base. It works here but wouldn't in a constructor, where the derived part doesn't exist
    // yet.
    m_Engine = dynamic_cast<const IEngine*>(this);
    // Both are required, so wherever m_EngineSound is set, m_Engine is too. The sound starts
    // disabled, and UpdateMainThread enables it once it can be heard.
    if (m_Engine && m_Physics->Engine()) {
        m_EngineSound = Object().Add<EngineSound>();
        m_EngineSound->SetEnabled(false);
    }
}

void WheeledVehicle::CacheMainThreadData() {
    BaseVehicle::CacheMainThreadData();
    m_EngineSoundInJob = m_EngineSound.Get();
}

void WheeledVehicle::UpdateJob(float deltaTime, const Vector3& cameraPosition) {
    BaseVehicle::UpdateJob(deltaTime, cameraPosition);
    if (m_EngineSoundInJob)
        m_EngineSoundInJob->OnUpdateJob(deltaTime);
}

void WheeledVehicle::UpdateMainThread() {
    BaseVehicle::UpdateMainThread();
    if (!m_EngineSound)
        return;
    const bool heard =
        m_Engine->EngineState() && DetailLevel() <= EngineSoundDetailLevel; // it has one, as it has a sound
    // Switched only on a change, not on every frame.
    if (heard != m_EngineSound->IsEnabled())
        m_EngineSound->SetEnabled(heard);
    m_EngineSound->OnUpdateMainThread();
}

void WheeledVehicle::Update() {
    BaseVehicle::Update();
    // Each record moves the end: one at 10.0 s sets it to 10.5, and another at 10.3 s to 10.8, so
    // forces stay off while records keep arriving less than half a second apart.
    if (m_ForcePauseEnd && Time::Now(Clock::Real) >= *m_ForcePauseEnd) {
        m_ForcePauseEnd.reset();
        SetUseForce(true);
    }
}

bool WheeledVehicle::AcceptsHandling(const CommonVehicleHandling& handling) const {
    const auto unusable = FindUnusableValue(handling);
    if (unusable)
        Log::Warning("Refused a handling for vehicle {}: its {} is out of range", ID, *unusable);
    return !unusable;
}

void WheeledVehicle::OnHandlingsUpdate() {
    ApplyHandling(Handling(), Bounds.Size(), Physics());
}

void WheeledVehicle::InstallComponent(const VehicleModelData::TransformComponentData& component) {
    using enum VehicleModelData::TransformComponentType;
    // Uses m_Lights, so OnCreate must have added the lights by now.
    if (component.Type == HeadLights)
        m_Lights->CreateHeadLights(*component.Transform);
    else if (component.Type == TailLights)
        m_Lights->CreateTailLights(*component.Transform);
    else
        BaseVehicle::InstallComponent(component);
}

void WheeledVehicle::SetUseForce(bool use) {
    m_Physics->UseForce = use;
    // Gravity goes with the wheels' forces, but a sleeping vehicle doesn't get it back.
    Rigidbody().SetUseGravity(use && !m_Physics->IsSleeping());
}

void WheeledVehicle::OnReceiveDriveSync(const Network::DriveSyncData& record) {
    BaseVehicle::OnReceiveDriveSync(record);
    SetUseForce(false);
    m_ForcePauseEnd = Time::Now(Clock::Real) + ForcePause;
}

void WheeledVehicle::OnReceiveUnoccupiedSync(const Network::UnoccupiedSyncData& record) {
    if (!AttachedTo)
        BaseVehicle::OnReceiveUnoccupiedSync(record);
}

void WheeledVehicle::SendUnoccupiedSyncData() {
    if (!AttachedTo)
        BaseVehicle::SendUnoccupiedSyncData();
}

void WheeledVehicle::UpdateNetworkRotation() {
    if (!AttachedTo)
        BaseVehicle::UpdateNetworkRotation();
}

void WheeledVehicle::OnReceiveTrailerSync(const TrailerSyncData& record) {
    // The pose becomes a target to approach rather than a jump.
    SetNetworkTarget({record.Position, record.Rotation, record.Velocity, record.AngularVelocity, TrailerCorrection});
    m_IsNetworkUpdatedRemote = true;
    // Kept for received records as well, so that if this side starts to send, a trailer that
    // hasn't moved since isn't reported again.
    m_LastTrailerSyncData = record;
}

void WheeledVehicle::SendTrailerSyncData(bool force) {
    const Engine::Rigidbody& body = Rigidbody();
    const TrailerSyncData record{ID, body.Position(), body.Rotation(), body.Velocity(), body.AngularVelocity()};
    // The comparison is with the last record kept, not the last one built, so slow drift adds up:
    // at 0.004 a call, the third call is 0.012 away and is sent.
    if (!force && IsSyncDataEquals(record, m_LastTrailerSyncData))
        return;
    Network::PacketData packet(Network::PacketType::ID_TRAILER_SYNC);
    Network::SyncData::WriteTrailerPacket(packet, record);
    SendSync(packet);
    m_LastTrailerSyncData = record;
}

void Trailer::InstallComponent(const VehicleModelData::TransformComponentData& component) {
    // The hookup goes on the part's own object; lights and the rest pass down to the base classes.
    if (component.Type == VehicleModelData::TransformComponentType::Hookup)
        component.Transform->Add<Hookup>();
    else
        WheeledVehicle::InstallComponent(component);
}

} // namespace Drovik::Vehicles
