/*
 * Sends sync records through a real server between two clients and checks what the second one
 * hands to game code. Client 1 writes and client 0 reads; the player pool knows id 1 as the
 * sender. Relay carries a record the whole way: write, send, pump until a packet arrives, read,
 * and pass on through ToRemotePlayer. The server repacks some records, so certain values come back
 * rounded, shifted or scaled.
 */
#include "game/net/native/RakNetClient.h"
#include "game/net/sync/SyncDispatch.h"
#include "sandbox/server/rules/Rules.h"
#include "tests/harness/PlayerTables.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Network {
namespace {

using namespace SyncData;
using namespace Players;
using enum PacketType;
using testing::_;
using testing::FieldsAre;
using Testing::IsNear;

/// Two bare clients on a server that lets anybody in: what one writes, the other reads.
class SyncRelay : public Testing::SceneTest {
protected:
    SyncRelay() {
        Testing::LoadPlayerTables(*this);
        PlayersPool::Initialize();
        PlayersPool::Create(1, "Sender");
        m_Server.OnConnect([this](Sandbox::Player& player) { m_Server.Enter(player); });
        // The clients connect one at a time, each waited for until the server counts it, so that
        // client 1 takes the id that the pool holds as "Sender".
        for (size_t i = 0; i < m_Clients.size(); ++i) {
            m_Clients[i]->Connect("127.0.0.1", m_Server.Port());
            RunUntil([&] { return Pump(*m_Clients[i]), m_Server.Players().size() > i; });
        }
    }

    // Runs the server and then takes at most one packet from the client; the result has no data
    // while nothing has arrived.
    RakNet::Packet Pump(RakNetClient& client) {
        m_Server.Pump();
        return client.Receive();
    }

    template <class Record>
    std::optional<Record> Relay(PacketType id, void (*write)(PacketData&, const Record&),
                                bool (*read)(PacketData&, Record&), const Record& sent) {
        PacketData out(id);
        write(out, sent);
        // Packets of this kind are not sent again when lost.
        m_Clients[1]->SendPacket(out, PacketPriority::HIGH_PRIORITY, PacketReliability::UNRELIABLE_SEQUENCED, {});

        RakNet::Packet packet;
        RunUntil([&] { return !(packet = Pump(*m_Clients[0])).Data().empty(); });
        PacketType type{};
        PacketData in(packet.Data(), type, true);
        m_Clients[0]->DeallocatePacket(packet);
        EXPECT_EQ(type, id);

        // Stays empty when the reader refuses the record or the sender is not a remote player,
        // which is how callers see that nothing was handed over.
        std::optional<Record> received;
        ToRemotePlayer(in, read, [&](RemotePlayer&, const Record& record) { received = record; });
        return received;
    }

    // Declared before the clients, so it is destroyed after them.
    Sandbox::GameServer m_Server{{}, {Sandbox::Rules::SyncRelay}};
    std::array<std::unique_ptr<RakNetClient>, 2> m_Clients{RakNetClient::Create(), RakNetClient::Create()};
};

TEST_F(SyncRelay, EveryRecordReachesTheOtherClient) {
    const Vector3 place(10, 20, 30), speed(0.1f, -0.2f, 0.3f);
    // The on-foot and driver writers send a rotation as given, so it is swapped beforehand; the
    // trailer writer swaps it itself and takes the plain turn.
    const Quaternion turn = Math::Euler(20, 130, 340);
    const auto isTheTurn = testing::Truly([&](const Quaternion& q) { return Math::Angle(q, turn) < 0.02f; });

    // Health travels in units of 7, yet 1 comes back as 7 and not as 0. Position y drops from 20
    // to 19.
    EXPECT_THAT(Relay(ID_PLAYER_SYNC, WriteOnFootPacket, ReadOnFootPacket,
                      {0, 2, 3, place, SwapRotation(turn), 1, 100, 24, SpecialAction::Duck, speed, {1, 2, 3}, 5, 1189})
                    .value(),
                FieldsAre(0, 2, 3, Vector3(10, 19, 30), isTheTurn, 7, 100, 24, SpecialAction::Duck,
                          IsNear(speed, 1e-4f), Vector3(1, 2, 3), 5, 1189));
    // 99 becomes 98, which is 14 * 7, and the speed comes back 51 times as large; the trailer's is
    // divided first and returns unchanged.
    EXPECT_THAT(Relay(ID_VEHICLE_SYNC, WriteDrivePacket, ReadDrivePacket,
                      {9, 1, 2, 3, SwapRotation(turn), place, speed, 650, 99, 0, 24, 1, 0, 8, 2})
                    .value(),
                FieldsAre(9, 1, 2, 3, isTheTurn, place, IsNear(speed * 51.f, 1e-3f), 650, 98, 0, 24, 1, 0, 8, 2, _));
    EXPECT_THAT(Relay(ID_TRAILER_SYNC, WriteTrailerPacket, ReadTrailerPacket, {9, place, turn, speed}).value(),
                FieldsAre(9, place, isTheTurn, IsNear(speed, 1e-6f), _));
    EXPECT_EQ(Relay(ID_PASSENGER_SYNC, WritePassengerPacket, ReadPassengerPacket, {.Position = place}).value().Position,
              place);
    EXPECT_EQ(Relay(ID_UNOCCUPIED_SYNC, WriteUnoccupiedPacket, ReadUnoccupiedPacket, {.Health = 5}).value().Health, 5);
    EXPECT_EQ(Relay(ID_AIM_SYNC, WriteAimPacket, ReadAimPacket, {.CameraZoom = 9}).value().CameraZoom, 9);
    EXPECT_EQ(Relay(ID_BULLET_SYNC, WriteBulletPacket, ReadBulletPacket, {.WeaponID = 24}).value().WeaponID, 24);
}

TEST_F(SyncRelay, OnlyAFiniteRecordOfARemotePlayerIsHandedOver) {
    const auto arrives = [&](float z) {
        return Relay(ID_AIM_SYNC, WriteAimPacket, ReadAimPacket, {.Z = z}).has_value();
    };
    EXPECT_TRUE(arrives(1));
    // The packet still arrives, since Relay checks its type; it is the reading client that refuses
    // the infinity.
    EXPECT_FALSE(arrives(Math::Infinity));
    // With no player 1 in the pool there is nobody to hand the record to.
    PlayersPool::Remove(1);
    EXPECT_FALSE(arrives(1));
    // Now id 1 is the local player, and a record under one's own id is not handed over either.
    PlayersPool::LocalPlayer().SetID(1);
    EXPECT_FALSE(arrives(1));
}

} // namespace
} // namespace Drovik::Network
