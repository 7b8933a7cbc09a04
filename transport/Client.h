#pragma once

#include "transport/Interface.h"
#include "transport/Stream.h"

#include <enet/enet.h>

#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Drovik::Transport {

/// One connection to a server. It has no thread: the socket is served from `Receive`.
class Client {
public:
    /// Null if no socket can be opened.
    static std::unique_ptr<Client> Create();
    ~Client();

    void SetCallback(RPC_Callback callback) { m_Callback = callback; }
    void SetPassword(std::string password) { m_Password = std::move(password); }

    void Connect(std::string host, uint16_t port);
    void Disconnect(std::chrono::milliseconds patience);

    /// The next packet, with length 0 if there is none. Its handle goes back to `Release`.
    NativePacket Receive();
    static void Release(void* packet);

    bool SendPacket(const Stream& stream, int32_t reliability, uint8_t channel);
    bool SendRPC(uint8_t id, const Stream& stream, int32_t reliability, uint8_t channel);

private:
    using Clock = std::chrono::steady_clock;
    using Frame = std::vector<uint8_t>;

    explicit Client(ENetHost* host) : m_Host(host) {}

    void Poll();
    void AdvanceAttempt();
    void OnConnected();
    void OnDisconnected(uint32_t reason);
    void Report(uint8_t packetId);
    void DeliverRPC(const Frame& frame) const;
    bool Send(Frame header, const Stream& stream, int32_t reliability, uint8_t channel);
    bool Send(const Frame& frame, int32_t reliability, uint8_t channel);

    ENetHost* m_Host;
    ENetPeer* m_Peer = nullptr;
    RPC_Callback m_Callback = nullptr;
    std::string m_Password;

    std::future<std::optional<ENetAddress>> m_Address; ///< valid while the host's name is looked up
    Clock::time_point m_AttemptEnd;
    bool m_Attempting = false;

    std::deque<Frame> m_Inbox;
    bool m_Draining = false; ///< the socket has been served, and the inbox not yet found empty
};

} // namespace Drovik::Transport
