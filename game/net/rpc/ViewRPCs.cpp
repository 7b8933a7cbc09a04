/*
 * Lets the server steer the main camera, choose whom or what to spectate, and set the clock.
 * Camera messages with a position that WorldStream rejects are dropped whole. Both spectate
 * handlers share one Spectate object, which ToggleSpectating in PlayerRPCs.cpp destroys.
 */
#include "engine/base/Log.h"
#include "game/core/Game.h"
#include "game/net/rpc/RPCs.h"
#include "game/presentation/ambience/WorldTime.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/presentation/camera/Spectate.h"
#include "game/world/stream/WorldStream.h"

namespace Drovik::Network {

void RPCs::SetCameraPos(PacketData& data) {
    if (const Vector3 position = data.ReadVector3(); WorldStream::IsValidPosition(position))
        Game::MainCamera().SetPosition(position);
}

void RPCs::SetCameraLookAt(PacketData& data) {
    if (const Vector3 position = data.ReadVector3(); WorldStream::IsValidPosition(position))
        Game::MainCamera().SetLookPosition(position);
}

void RPCs::SetCameraBehindPlayer(PacketData&) {
    Game::MainCamera().BackToTarget();
}

void RPCs::InterpolateCamera(PacketData& data) {
    const bool movesPosition = data.ReadBool();
    const Vector3 from = data.ReadVector3(), to = data.ReadVector3();
    const int32_t milliseconds = data.ReadInt32();
    const CameraInterpolateMode mode{data.ReadByte()};
    // Both ends must be valid, or the camera is left as it is.
    if (!WorldStream::IsValidPosition(from) || !WorldStream::IsValidPosition(to))
        return;
    // The two points are either where the camera stands or what it looks at, never both in one
    // message.
    if (movesPosition)
        Game::MainCamera().InterpolatePosition(from, to, milliseconds, mode);
    else
        Game::MainCamera().InterpolateLookPosition(from, to, milliseconds, mode);
}

namespace {

// Going through GetOrAdd lets a new target replace the old one, whether it is a player or a
// vehicle.
void SetSpectateTarget(SpectateType type, uint16_t id) {
    Spectate::GetOrAdd().SetTarget(type, id);
}

} // namespace

void RPCs::SetSpectatePlayer(PacketData& data) {
    const uint16_t id = data.ReadUInt16();
    SetSpectateTarget(SpectateType::Player, id);
    Log::Info("SetSpectatePlayer: {}", id);
}

void RPCs::SetSpectateVehicle(PacketData& data) {
    const uint16_t id = data.ReadUInt16();
    SetSpectateTarget(SpectateType::Vehicle, id);
    Log::Info("SetSpectateVehicle: {}", id);
}

void RPCs::SetPlayerTime(PacketData& data) {
    // The hour comes first on the wire, so it is read before the call, whose arguments could be
    // evaluated in either order.
    const uint8_t hour = data.ReadByte();
    WorldTime::Set(hour, data.ReadByte());
}

void RPCs::SetWorldTime(PacketData& data) {
    // Only the hour is sent, so 13 gives 13:00 and overwrites any minutes that SetPlayerTime had
    // set.
    WorldTime::Set(data.ReadByte(), 0);
}

} // namespace Drovik::Network
