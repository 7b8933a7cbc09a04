/*
 * Answers the server's login handshake and keeps PlayersPool in step with who is connected. The
 * init message gives the local player its ID and is answered with a Login packet. Join and quit
 * messages add and remove the pool entries that the score handler here, and the handlers in
 * PlayerRPCs.cpp, look up by ID.
 */
#include "game/core/Game.h"
#include "game/net/NetworkClient.h"
#include "game/net/Protocol.h"
#include "game/net/rpc/RPCs.h"
#include "game/players/PlayersPool.h"
#include "game/services/Utils.h"

namespace Drovik::Network {

using namespace Players;

void RPCs::OnPlayerInit(PacketData& data) {
    data.IgnoreBits(104);
    PlayersPool::LocalPlayer().SetID(data.ReadUInt16());

    PacketData login(RPC_CustomType::Login);
    login.Write(NetworkClient::Version);
    login.Write(Protocol::Mod);
    login.Write(Utils::GetDeviceIdentifier());
    login.Write(Utils::GetDeviceIdentifierHash());
    Game::Network().SendPacket(login, PacketPriority::HIGH_PRIORITY, PacketReliability::RELIABLE);
}

void RPCs::OnServerJoin(PacketData& data) {
    const uint16_t id = data.ReadUInt16();
    data.IgnoreBits(40);
    PlayersPool::Create(id, data.ReadString<uint8_t>());
}

void RPCs::OnServerQuit(PacketData& data) {
    PlayersPool::Remove(data.ReadUInt16());
}

void RPCs::UpdateScoresAndPings(PacketData& data) {
    // A record is 16 bits of ID, 32 of score and 32 of ping. The division drops a partial one at
    // the end: 250 bits make 3 records.
    constexpr int RecordBits = 80;
    for (int left = data.GetNumberOfBitsUsed() / RecordBits; left > 0; --left) {
        Player* player = PlayersPool::Get(data.ReadUInt16());
        // Both are read even for an unknown ID, or the next record would start at the wrong bit.
        const int32_t score = data.ReadInt32();
        const uint32_t ping = data.ReadUInt32();
        if (player) {
            player->Score = score;
            player->Ping = ping;
        }
    }
}

} // namespace Drovik::Network
