/*
 * Keeps a vehicle in step between clients. While nobody drives, `Update` offers this client's
 * state at intervals, and it is sent if the vehicle moved and the local player is the nearest.
 * Incoming records pass through `SetNetworkTarget`, which filters and timestamps them, and
 * `UpdateNetwork` then steers the body towards the stored target in physics steps.
 * `m_IsNetworkUpdatedRemote` settles who leads: receiving an unoccupied record sets it, and
 * sending any record clears it.
 */
#include "engine/async/Time.h"
#include "game/core/Game.h"
#include "game/net/NetworkClient.h"
#include "game/net/sync/SyncData.h"
#include "game/players/PlayersPool.h"
#include "game/vehicles/BaseVehicle.h"
#include "game/world/stream/WorldStream.h"

namespace Drovik::Vehicles {
namespace {

using Engine::Clock;
using Engine::Time;
namespace PlayersPool = Players::PlayersPool;

constexpr float UnoccupiedInterval = 0.05f; ///< seconds between records, and how long one is followed
constexpr float LeastMove = 0.01f;          ///< metres
constexpr float SendingRange = 100;
constexpr float JumpDistance = 5;           ///< an error beyond this isn't worth smoothing
constexpr float LargestCorrectedError = 10; ///< or a jump across the map would end in a speed to match
constexpr float RotationBlend = 0.4f;
constexpr float FastestRecord = 1000; ///< m/s; finite as it is, a greater speed would overflow the simulation

} // namespace

void BaseVehicle::Update() {
    if (const double now = Time::Now(Clock::Real); !m_Driver && now - m_LastSendSyncTick > UnoccupiedInterval) {
        // Set even if nothing is sent afterwards, so the distance checks too run at most about 20
        // times a second.
        m_LastSendSyncTick = now;
        SendUnoccupiedSyncData();
    }
}

void BaseVehicle::FixedUpdate() {
    // Read before any correction below, so the cached speeds are what the simulation produced and
    // not what the network asks for.
    m_Velocity = m_Rigidbody->Velocity();
    m_LocalVelocity = Object().InverseTransformDirection(m_Velocity);
    if (!m_Driver && m_IsNetworkUpdatedRemote)
        UpdateNetwork(UnoccupiedInterval);
}

// Lets one client speak for an empty vehicle. The comparison is strict, so two players at exactly
// the same distance both count as nearest.
bool BaseVehicle::IsLocalPlayerNearest() const {
    const auto distanceTo = [this](const auto& player) {
        return Math::Distance(player->Object().Position(), Object().Position());
    };
    const float ours = distanceTo(&PlayersPool::LocalPlayer());
    return ours <= SendingRange && std::ranges::none_of(PlayersPool::PlayersInStream(),
                                                        [&](const auto& other) { return distanceTo(other) < ours; });
}

void BaseVehicle::SendUnoccupiedSyncData() {
    const Engine::SceneObject& object = Object();
    // Compares positions only: a vehicle that turns on the spot sends nothing. The last position
    // may also come from a received record, so one that rests where another client put it isn't
    // echoed back.
    if (Math::Distance(object.Position(), m_LastSyncPosition) < LeastMove || !IsLocalPlayerNearest())
        return;

    using Network::SyncData::VehicleSpeedScale;
    const Players::Player& player = PlayersPool::LocalPlayer();
    const Network::UnoccupiedSyncData record{.VehicleID = ID,
                                             .Seat = player.IsPassenger() ? player.DriveSeat() : uint8_t{0},
                                             .Roll = object.Right(),
                                             .Direction = object.Forward(),
                                             .Position = object.Position(),
                                             .Velocity = m_Rigidbody->Velocity() / VehicleSpeedScale,
                                             .AngularVelocity = m_Rigidbody->AngularVelocity() / VehicleSpeedScale,
                                             .Health = Health};
    Network::PacketData packet(Network::PacketType::ID_UNOCCUPIED_SYNC);
    Network::SyncData::WriteUnoccupiedPacket(packet, record);
    SendSync(packet);
    m_LastSyncPosition = record.Position;
}

void BaseVehicle::SendSync(const Network::PacketData& packet) {
    Game::Network().SendPacket(packet, Network::PacketPriority::HIGH_PRIORITY,
                               Network::PacketReliability::UNRELIABLE_SEQUENCED);
    // Otherwise `FixedUpdate` would go on pulling the body towards another client's older record.
    m_IsNetworkUpdatedRemote = false;
}

void BaseVehicle::SetNetworkTarget(const NetworkTarget& target) {
    // Written as a negated "less than" so that NaN is refused too, since every comparison with it
    // is false. A refused record leaves the previous target and its age as they were.
    if (!WorldStream::IsValidPosition(target.Position) ||
        !(Math::Length(target.Velocity) + Math::Length(target.AngularVelocity) < FastestRecord))
        return;
    m_NetworkTarget = target;
    m_NetworkTarget.Rotation = Math::IsFinite(target.Rotation) ? Math::Normalize(target.Rotation) : Quaternion();
    m_NetworkTarget.ReceivedAt = Time::Now(Clock::Real);
}

// Only stores the target. `FixedUpdate` above follows nothing while there is a driver, so the pull
// needs its own call to `UpdateNetwork`.
void BaseVehicle::OnReceiveDriveSync(const Network::DriveSyncData& record) {
    SetNetworkTarget({record.Position, record.Rotation, record.MoveSpeed});
}

void BaseVehicle::OnReceiveUnoccupiedSync(const Network::UnoccupiedSyncData& record) {
    // Forward crossed with right gives up: (0, 0, 1) × (1, 0, 0) = (0, 1, 0).
    const Quaternion rotation = Math::LookRotation(record.Direction, Math::Cross(record.Direction, record.Roll));
    SetNetworkTarget({record.Position, rotation, record.Velocity, record.AngularVelocity});
    m_LastSyncPosition = record.Position;
    m_IsNetworkUpdatedRemote = true;
}

void BaseVehicle::UpdateNetwork(float maxDeltaTime) {
    const NetworkTarget& target = m_NetworkTarget;
    // Before the first record `ReceivedAt` is minus infinity, so the age is infinite and the body
    // is left alone.
    const auto age = static_cast<float>(Time::Now(Clock::Real) - target.ReceivedAt);
    if (age > maxDeltaTime)
        return;

    const Vector3 expected = target.Position + target.Velocity * age;
    // The limit must stay above `JumpDistance`, or the jump below could never happen.
    const Vector3 error = Math::ClampLength(expected - m_Rigidbody->Position(), LargestCorrectedError);
    if (Math::Length(error) > JumpDistance)
        m_Rigidbody->SetPosition(expected);
    // Twice the error is added as speed: 3 m behind a target moving at 10 m/s asks for 16 m/s.
    // With the limit above, that addition is at most 20 m/s.
    m_Rigidbody->SetVelocity(Math::Lerp(m_Rigidbody->Velocity(), target.Velocity + error * 2.f, target.Correction));
    UpdateNetworkRotation();
}

void BaseVehicle::UpdateNetworkRotation() {
    // Each step closes 0.4 of the remaining angle, so about 8% is left after five steps if nothing
    // else turns the body.
    m_Rigidbody->MoveRotation(Math::Slerp(m_Rigidbody->Rotation(), m_NetworkTarget.Rotation, RotationBlend));
    m_Rigidbody->SetAngularVelocity(m_NetworkTarget.AngularVelocity);
}

} // namespace Drovik::Vehicles
