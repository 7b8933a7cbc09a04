/*
 * Carries messages over ENet on loopback, one frame to a packet, with the frame's first byte
 * telling its kind. `Send` builds frames and `Poll` parses them back into events, dropping those
 * that it can't read. A connection's number is its index in ENet's array of peers. The ENet
 * channel holds both the message's channel and its delivery: even for reliable, odd for sequenced.
 */
#include "sandbox/server/Endpoint.h"

#include "engine/base/Error.h"

#include <enet/enet.h>
#include <poll.h>

namespace Drovik::Sandbox {
namespace {

constexpr size_t MaxConnections = 128;
// Each message channel takes two lanes, so channels 0 to 63 fit.
constexpr size_t LaneCount = 128;
constexpr uint32_t Patience = 30'000;       ///< milliseconds of silence; a client under a sanitizer can stall for long
constexpr uint32_t LongestResendWait = 400; ///< milliseconds
constexpr char PacketFrame = 0, RpcFrame = 1, HelloFrame = 2;

std::string ToFrame(const Message& message) {
    const auto low = static_cast<char>(message.Id.Number);
    const auto high = static_cast<char>(message.Id.Number >> 8);
    // A payload of 2 bytes that holds 13 bits leaves 16 - 13 = 3 unused.
    const auto unusedBits = static_cast<char>(message.Payload.size() * 8 - message.Bits);
    if (message.Id.Kind == MessageId::Family::Rpc)
        return std::string{RpcFrame, low, unusedBits} + message.Payload;
    if (message.Id.Kind == MessageId::Family::Custom)
        return std::string{PacketFrame, static_cast<char>(Packet::Extension), low, high} + message.Payload;
    return std::string{PacketFrame, low} + message.Payload;
}

std::optional<Message> FromFrame(std::string_view frame) {
    const auto byte = [&](size_t index) { return static_cast<uint8_t>(frame[index]); };
    // The unused bits must be fewer than 8, and none without a payload, or the subtraction below
    // would take away more bits than there are.
    if (frame.size() >= 3 && frame[0] == RpcFrame && byte(2) < (frame.size() > 3 ? 8 : 1)) {
        Message message = Message(Rpc{byte(1)}).Raw(frame.substr(3));
        message.Bits -= byte(2);
        return message;
    }
    if (frame.size() < 2 || frame[0] != PacketFrame)
        return std::nullopt;
    // The number comes low byte first: 0x2C, 0x01 is 0x012C, or 300.
    if (frame.size() >= 4 && Packet{byte(1)} == Packet::Extension)
        return Message(static_cast<Custom>(byte(2) | byte(3) << 8)).Raw(frame.substr(4));
    return Message(Packet{byte(1)}).Raw(frame.substr(2));
}

/// Undoes ENet's doubling of the wait after each loss, which stalls a lossy link.
void KeepResending(ENetHost& host) {
    for (ENetPeer& peer : std::span(host.peers, host.peerCount)) {
        const ENetListNode* end = &peer.sentReliableCommands.sentinel;
        for (ENetListNode* sent = end->next; sent != end; sent = sent->next) {
            // The list node is the first member of ENet's command, so a pointer to one is a
            // pointer to the other.
            auto& command = *reinterpret_cast<ENetOutgoingCommand*>(sent);
            command.roundTripTimeout = std::min(command.roundTripTimeout, LongestResendWait);
        }
    }
}

} // namespace

// The socket and the port are copied out, so that `Wait` and `Port` needn't read the native host
// while another call changes it.
struct Endpoint::Host {
    ENetPeer* Peer(Connection connection) const { return &Native->peers[connection]; }

    ENetHost* Native;
    ENetSocket Socket;
    uint16_t Port;
};

Endpoint::Endpoint(uint16_t port) {
    // ENet wants the host in network byte order, but the port in the machine's own.
    const ENetAddress address{ENET_HOST_TO_NET_32(INADDR_LOOPBACK), port};
    ENetHost* host = enet_initialize() == 0 ? enet_host_create(&address, MaxConnections, LaneCount, 0, 0) : nullptr;
    if (!host)
        throw Error("Could not listen on UDP port {}", port);
    // The port is read back from ENet, so that a request for port 0 yields the one that was bound.
    m_Host = std::make_unique<Host>(Host{host, host->socket, host->address.port});
}

Endpoint::~Endpoint() {
    // Must come before the host is destroyed, as each notice goes out at once through its socket.
    // ENet skips the slots that aren't in use.
    for (Connection connection = 0; connection < MaxConnections; ++connection)
        enet_peer_disconnect_now(m_Host->Peer(connection), static_cast<uint32_t>(Reason::Closed));
    enet_host_destroy(m_Host->Native);
}

uint16_t Endpoint::Port() const {
    return m_Host->Port;
}

std::optional<Endpoint::Event> Endpoint::Poll() {
    for (ENetEvent event; enet_host_service(m_Host->Native, &event, 0) > 0;) {
        const Connection from = event.peer->incomingPeerID;
        if (event.type == ENET_EVENT_TYPE_DISCONNECT)
            return Event{from, Closed{}};
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            // No event is returned: a client counts only from its hello. With both bounds equal,
            // silence ends a connection after 30 seconds, however many resends were lost.
            enet_peer_timeout(event.peer, 0, Patience, Patience);
            continue;
        }
        const std::string frame(event.packet->data, event.packet->data + event.packet->dataLength);
        enet_packet_destroy(event.packet);
        if (frame.starts_with(HelloFrame))
            return Event{from, Hello{frame.substr(1)}};
        if (std::optional<Message> message = FromFrame(frame))
            return Event{from, message->Via(event.channelID % 2 ? Delivery::Sequenced : Delivery::Reliable,
                                            event.channelID / 2)};
    }
    KeepResending(*m_Host->Native);
    return std::nullopt;
}

void Endpoint::Wait(std::chrono::milliseconds time) const {
    pollfd socket{m_Host->Socket, POLLIN};
    poll(&socket, 1, static_cast<int>(time.count()));
}

void Endpoint::Send(Connection to, const Message& message) {
    SendFrame(to, ToFrame(message), message.How, message.Channel);
}

void Endpoint::SendFrame(Connection to, std::string_view frame, Delivery how, uint8_t channel) {
    const bool sequenced = how == Delivery::Sequenced;
    // Without the fragment flag, ENet would send an unreliable packet that is too large for one
    // datagram reliably.
    ENetPacket* packet = enet_packet_create(
        frame.data(), frame.size(), sequenced ? ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT : ENET_PACKET_FLAG_RELIABLE);
    // Channel 3 goes to lane 6 if reliable and 7 if sequenced. ENet owns the packet only if the
    // call succeeds.
    if (enet_peer_send(m_Host->Peer(to), static_cast<uint8_t>(channel * 2 + sequenced), packet) != 0)
        enet_packet_destroy(packet);
}

void Endpoint::Close(Connection connection, Reason reason) {
    enet_peer_disconnect_later(m_Host->Peer(connection), static_cast<uint32_t>(reason));
}

uint32_t Endpoint::Ping(Connection connection) const {
    return m_Host->Peer(connection)->roundTripTime;
}

} // namespace Drovik::Sandbox
