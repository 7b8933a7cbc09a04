#include "transport/Client.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace Drovik::Transport {
namespace {

using namespace std::chrono_literals;

enum FrameKind : uint8_t { PacketFrame, RpcFrame, HelloFrame };
enum Reason : uint32_t { Lost, Closed, Full, Refused };
enum Notice : uint8_t { AttemptFailed = 29, NoFreeConnections = 31, Disconnected = 32, ConnectionLost = 33 };
enum Reliability : int32_t { Unreliable = 6, UnreliableSequenced, Reliable, ReliableOrdered, ReliableSequenced };

constexpr size_t RpcHeaderSize = 3; ///< kind, id, unused bits of the last byte
constexpr size_t OrderingChannels = 64;
/// Each ordering channel has a reliable lane and an unreliable one, so that a resend never holds up fresh state.
constexpr size_t Lanes = OrderingChannels * 2;
constexpr size_t MaxFrameSize = 1 << 20;
constexpr int MaxEventsPerPoll = 4096;

/// A failed attempt is never reported sooner, since the caller answers it with another at once.
constexpr auto AttemptTime = 4s;
constexpr auto ClosingTime = 100ms;
constexpr uint32_t MinResendWait = 200; ///< milliseconds
constexpr uint32_t MaxSilence = 20'000; ///< milliseconds until a connection counts as lost

std::optional<ENetAddress> Resolve(const std::string& host, uint16_t port) {
    ENetAddress address{.port = port};
    if (enet_address_set_host(&address, host.c_str()) != 0)
        return std::nullopt;
    return address;
}

/// ENet doubles its wait after every loss without limit, so on a lossy link one unlucky message would hold up those
/// behind it for many seconds and at last end the connection. This lets it double once.
void LimitBackoff(ENetPeer& peer) {
    const uint32_t limit = std::max(MinResendWait, peer.roundTripTime + 4 * peer.roundTripTimeVariance);
    ENetList& sent = peer.sentReliableCommands;
    for (ENetListIterator node = enet_list_begin(&sent); node != enet_list_end(&sent); node = enet_list_next(node)) {
        uint32_t& wait = reinterpret_cast<ENetOutgoingCommand*>(node)->roundTripTimeout;
        wait = std::min(wait, limit);
    }
}

ENetHost* CreateHost() {
    ENetHost* host = enet_host_create(nullptr, 1, Lanes, 0, 0);
    if (host)
        host->maximumPacketSize = MaxFrameSize;
    return host;
}

} // namespace

std::unique_ptr<Client> Client::Create() {
    ENetHost* host = enet_initialize() == 0 ? CreateHost() : nullptr;
    return std::unique_ptr<Client>(host ? new Client(host) : nullptr);
}

Client::~Client() {
    Disconnect(ClosingTime);
    enet_host_destroy(m_Host);
}

void Client::Connect(std::string host, uint16_t port) {
    Disconnect(0ms);
    // From a new port: anything that the server still resends to the old one would end this attempt too.
    if (ENetHost* fresh = CreateHost())
        enet_host_destroy(std::exchange(m_Host, fresh));
    m_Attempting = true;
    m_AttemptEnd = Clock::now() + AttemptTime;
    m_Address = std::async(std::launch::async, Resolve, std::move(host), port);
}

void Client::Disconnect(std::chrono::milliseconds patience) {
    m_Attempting = false;
    m_Inbox.clear();
    if (!m_Peer)
        return;
    if (m_Peer->state == ENET_PEER_STATE_CONNECTED && patience > 0ms) {
        enet_peer_disconnect_later(m_Peer, Closed);
        const auto end = Clock::now() + patience;
        while (m_Peer->state != ENET_PEER_STATE_DISCONNECTED && Clock::now() < end) {
            ENetEvent event;
            if (enet_host_service(m_Host, &event, 1) > 0 && event.packet)
                enet_packet_destroy(event.packet);
        }
    }
    enet_peer_disconnect_now(m_Peer, Closed);
    m_Peer = nullptr;
}

NativePacket Client::Receive() {
    // The socket is served once for each run of calls, so that a flood can't keep the caller in its loop.
    if (!m_Draining)
        Poll();
    m_Draining = true;
    while (!m_Inbox.empty()) {
        Frame frame = std::move(m_Inbox.front());
        m_Inbox.pop_front();
        if (frame.size() > 1 && frame[0] == PacketFrame) {
            auto* packet = new Frame(std::move(frame));
            return {packet, packet->data() + 1, static_cast<uint32_t>(packet->size() - 1)};
        }
        if (frame.size() >= RpcHeaderSize && frame[0] == RpcFrame)
            DeliverRPC(frame);
    }
    m_Draining = false;
    return {};
}

void Client::Release(void* packet) {
    delete static_cast<Frame*>(packet);
}

void Client::DeliverRPC(const Frame& frame) const {
    const auto bits = static_cast<uint32_t>((frame.size() - RpcHeaderSize) * 8);
    const uint32_t unusedBits = frame[2];
    if (m_Callback && unusedBits < 8 && unusedBits <= bits)
        m_Callback(frame[1], frame.data() + RpcHeaderSize, bits - unusedBits);
}

void Client::Poll() {
    if (m_Attempting)
        AdvanceAttempt();
    if (m_Peer)
        LimitBackoff(*m_Peer);
    ENetEvent event;
    for (int left = MaxEventsPerPoll; m_Peer && left > 0 && enet_host_service(m_Host, &event, 0) > 0; --left) {
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            OnConnected();
        } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            OnDisconnected(event.data);
        } else {
            m_Inbox.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
            enet_packet_destroy(event.packet);
        }
    }
}

void Client::AdvanceAttempt() {
    if (m_Address.valid()) {
        if (m_Address.wait_for(0s) != std::future_status::ready)
            return;
        if (const std::optional<ENetAddress> address = m_Address.get())
            m_Peer = enet_host_connect(m_Host, &*address, Lanes, 0);
        m_AttemptEnd = Clock::now() + AttemptTime;
    } else if (Clock::now() >= m_AttemptEnd) {
        if (m_Peer)
            enet_peer_reset(std::exchange(m_Peer, nullptr));
        m_Attempting = false;
        Report(AttemptFailed);
    }
}

void Client::OnConnected() {
    m_Attempting = false;
    enet_peer_timeout(m_Peer, 0, MaxSilence, MaxSilence);
    // By default unreliable messages are thinned out whenever the round trip wavers, as it does with the frame rate.
    enet_peer_throttle_configure(m_Peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);

    Frame hello{HelloFrame};
    hello.insert(hello.end(), m_Password.begin(), m_Password.end());
    Send(hello, Reliable, 0);
}

void Client::OnDisconnected(uint32_t reason) {
    m_Peer = nullptr;
    if (m_Attempting || reason == Refused)
        m_Attempting = true; // fails when its time is up
    else
        Report(reason == Full ? NoFreeConnections : reason == Closed ? Disconnected : ConnectionLost);
}

void Client::Report(uint8_t packetId) {
    m_Inbox.push_back({PacketFrame, packetId});
}

bool Client::SendPacket(const Stream& stream, int32_t reliability, uint8_t channel) {
    return stream.BitsUsed() > 0 && Send({PacketFrame}, stream, reliability, channel);
}

bool Client::SendRPC(uint8_t id, const Stream& stream, int32_t reliability, uint8_t channel) {
    const auto unusedBits = static_cast<uint8_t>(stream.Bytes().size() * 8 - stream.BitsUsed());
    return Send({RpcFrame, id, unusedBits}, stream, reliability, channel);
}

bool Client::Send(Frame header, const Stream& stream, int32_t reliability, uint8_t channel) {
    if (stream.HasOverflowed()) {
        std::fprintf(stderr, "A message of more than %u bytes was not sent\n", Stream::WriteCapacity);
        return false;
    }
    header.insert(header.end(), stream.Bytes().begin(), stream.Bytes().end());
    return Send(header, reliability, channel);
}

bool Client::Send(const Frame& frame, int32_t reliability, uint8_t channel) {
    if (!m_Peer || channel >= OrderingChannels || reliability < Unreliable || reliability > ReliableSequenced)
        return false;
    const bool isReliable = reliability >= Reliable;
    uint32_t flags = isReliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    if (reliability == Unreliable)
        flags |= ENET_PACKET_FLAG_UNSEQUENCED;

    ENetPacket* packet = enet_packet_create(frame.data(), frame.size(), flags);
    if (!packet || enet_peer_send(m_Peer, static_cast<uint8_t>(channel * 2 + (isReliable ? 0 : 1)), packet) != 0) {
        enet_packet_destroy(packet);
        return false;
    }
    enet_host_flush(m_Host);
    return true;
}

} // namespace Drovik::Transport
