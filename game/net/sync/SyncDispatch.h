#pragma once

#include "game/net/sync/SyncData.h"
#include "game/players/PlayersPool.h"

namespace Drovik::Network {

/// Reads a relayed record, and calls `receive(record, senderId)` unless it must be dropped.
template <class Record>
void ReceiveSync(PacketData& data, bool (*read)(PacketData&, Record&), auto receive) {
    const uint16_t sender = data.ReadUInt16();
    Record record;
    if (read(data, record))
        receive(record, sender);
}

/// Hands a relayed record to a method of the remote player that sent it. As a case of `NetworkClient::Dispatch`:
/// `return ToRemotePlayer(data, SyncData::ReadAimPacket, &RemotePlayer::UpdateAimFromSyncData);`
template <class Record>
void ToRemotePlayer(PacketData& data, bool (*read)(PacketData&, Record&), auto receive) {
    ReceiveSync(data, read, [&](const Record& record, uint16_t sender) {
        if (Players::RemotePlayer* player = Players::PlayersPool::GetRemote(sender))
            std::invoke(receive, *player, record);
    });
}

} // namespace Drovik::Network
