/*
 * Drives one client of the network library against a GameServer in the same process, turn by turn.
 * Send writes a message to the connection, Pump lets the server run and then collects what has
 * come for the client, and the collected messages wait in m_Received until Expect or Drain takes
 * them. Nothing arrives between calls of Pump, so each wait here is a loop around it.
 */
#include "WireClient.h"

#include "engine/base/Error.h"
#include "transport/Interface.h"

#include <chrono>

namespace Drovik::Testing {
namespace {

using namespace Sandbox;
using Clock = std::chrono::steady_clock;

// Measured on the real clock, so the game time given to Pump does not use it up.
constexpr auto Patience = std::chrono::seconds(20);
constexpr int32_t High = 1, ReliableOrdered = 9;
/// An RPC that no rule handles, sent after the rest: once the server has it, it has handled them.
constexpr uint8_t Marker = 250;

/// The client whose messages are being received; the library's callback has no context of its own.
thread_local std::deque<Message>* s_Inbox = nullptr;

} // namespace

WireClient::WireClient(GameServer& server, std::string name) : m_Server(server), m_Client(GetRakClientInterface()) {
    RakClientRegisterRPCs(m_Client, OnRpc);
    // The new player is known by an id that was not there before connecting: with 0 and 1 present
    // and then 0, 1 and 2, it is 2.
    std::set<PlayerId> before;
    for (const Player* player : m_Server.Players())
        before.insert(player->Id);
    RakClientConnect(m_Client, "127.0.0.1", m_Server.Port());
    for (const auto end = Clock::now() + Patience;;) {
        Pump();
        // Held to the end of this round, as the players are read and one is renamed through their
        // pointers.
        const auto lock = m_Server.Lock();
        const auto players = m_Server.Players();
        const auto added = std::ranges::find_if(players, [&](const Player* one) { return !before.contains(one->Id); });
        if (added != players.end()) {
            m_Id = (*added)->Id;
            (*added)->Name = std::move(name);
            break;
        }
        if (Clock::now() > end)
            throw Error("The server did not let the client in");
    }
}

WireClient::~WireClient() {
    DestroyRakClientInterface(m_Client);
}

void WireClient::Send(const Message& message) {
    const std::unique_ptr<void, decltype(&std::free)> stream(CreateBitStream(), std::free);
    // A packet carries its id as its first byte, which Pump takes off again on the way in. An
    // RPC's id is passed beside the stream instead.
    if (message.Id.Kind == MessageId::Family::Packet)
        BS_WriteByte(stream.get(), static_cast<uint8_t>(message.Id.Number));
    // The exact count of bits is written, so a payload of 11 bits is not padded to 16.
    BS_WriteBits(stream.get(), reinterpret_cast<const uint8_t*>(message.Payload.data()),
                 static_cast<int32_t>(message.Bits));
    // Everything goes reliably and in order, so that `Flush` can tell when the server has had it.
    if (message.Id.Kind == MessageId::Family::Packet)
        RakClientSendPacket(m_Client, stream.get(), High, ReliableOrdered, 0);
    else
        RakClientSendRPC(m_Client, static_cast<uint8_t>(message.Id.Number), stream.get(), High, ReliableOrdered, 0);
}

void WireClient::Flush(float seconds) {
    Send(Message(Rpc{Marker}));
    for (const auto end = Clock::now() + Patience; !m_Server.Take(Rpc{Marker}, m_Id);) {
        Pump(seconds);
        if (Clock::now() > end)
            throw Error("The server did not get what was sent");
    }
}

// The queue is searched before each pump, so a message that has already come is returned without
// the server running again.
Reader WireClient::Expect(MessageId id, float seconds) {
    for (const auto end = Clock::now() + Patience; Clock::now() < end; Pump(seconds)) {
        const auto found = std::ranges::find(m_Received, id, &Message::Id);
        if (found != m_Received.end()) {
            Reader reader(*found);
            m_Received.erase(found);
            return reader;
        }
    }
    throw Error("Message {} did not arrive", id.Number);
}

// Flush makes sure that the server has handled everything sent, and the further Pump collects its
// answers. Messages of other kinds stay queued in their order.
std::vector<Message> WireClient::Drain(MessageId id) {
    Flush();
    Pump();
    std::vector<Message> taken;
    for (auto one = m_Received.begin(); one != m_Received.end();) {
        if (one->Id == id) {
            taken.push_back(std::move(*one));
            one = m_Received.erase(one);
        } else {
            ++one;
        }
    }
    return taken;
}

void WireClient::Pump(float seconds) {
    m_Server.Pump(seconds);
    s_Inbox = &m_Received;
    for (NativePacket packet; RakClientReceive(m_Client, &packet);) {
        if (packet.length > 0) {
            Message message(static_cast<Packet>(packet.data[0]));
            message.Payload.assign(packet.data + 1, packet.data + packet.length);
            // Packets come in whole bytes: 5 bytes make an id and a payload of 4, or 32 bits.
            message.Bits = message.Payload.size() * 8;
            m_Received.push_back(std::move(message));
        }
        RakClientDeallocatePacket(m_Client, packet.packet);
    }
    s_Inbox = nullptr;
}

void WireClient::OnRpc(uint8_t id, const uint8_t* data, uint32_t bits) {
    Message message(static_cast<Rpc>(id));
    // Rounds up to whole bytes, so 11 bits take 2; Bits keeps the exact count for the reader.
    message.Payload.assign(data, data + (bits + 7) / 8);
    message.Bits = bits;
    s_Inbox->push_back(std::move(message));
}

} // namespace Drovik::Testing
