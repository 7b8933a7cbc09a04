#pragma once

#include "game/net/PacketData.h"
#include "game/net/sync/SyncRecords.h"

/// The wire layouts of the sync records. Writers write the client-to-server form, after the packet's id; readers read
/// the server-to-client form, after the sender's id.
namespace Drovik::Network::SyncData {

/// Metres from a player's feet to its position on the wire.
constexpr float PlayerHeightOffset = 1;
/// What a speed on the wire is multiplied by to give one per second.
constexpr float OnFootSpeedScale = 50;
constexpr float VehicleSpeedScale = 51;

/// Between the client's rotations and the wire's: exchanges the y and z Euler angles.
Quaternion SwapRotation(const Quaternion& rotation);

void WriteOnFootPacket(PacketData& data, const OnFootSyncData& record);
void WriteDrivePacket(PacketData& data, const DriveSyncData& record);
void WritePassengerPacket(PacketData& data, const PassengerSyncData& record);
void WriteUnoccupiedPacket(PacketData& data, const UnoccupiedSyncData& record);
void WriteAimPacket(PacketData& data, const AimSyncData& record);
void WriteBulletPacket(PacketData& data, const BulletSyncData& record);
void WriteSpectatePacket(PacketData& data, const SpectateSyncData& record);
void WriteTrailerPacket(PacketData& data, const TrailerSyncData& record);

// A reader leaves alone the fields that the packet omits. It returns false if the record holds a number that isn't
// finite: such a record must be dropped.
[[nodiscard]] bool ReadOnFootPacket(PacketData& data, OnFootSyncData& record);
[[nodiscard]] bool ReadDrivePacket(PacketData& data, DriveSyncData& record);
[[nodiscard]] bool ReadPassengerPacket(PacketData& data, PassengerSyncData& record);
[[nodiscard]] bool ReadUnoccupiedPacket(PacketData& data, UnoccupiedSyncData& record);
[[nodiscard]] bool ReadAimPacket(PacketData& data, AimSyncData& record);
[[nodiscard]] bool ReadBulletPacket(PacketData& data, BulletSyncData& record);
[[nodiscard]] bool ReadTrailerPacket(PacketData& data, TrailerSyncData& record);

} // namespace Drovik::Network::SyncData
