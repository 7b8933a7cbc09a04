#pragma once

#include "sandbox/server/GameServer.h"

#include <deque>

namespace Drovik::Testing {

/// A client of the sandbox's server that speaks only through the network library: it sends messages built by hand
/// and keeps what arrives, to be read with the server's own `Reader`.
class WireClient {
public:
    /// Connects, and has the server let it in as `name` without a handshake.
    WireClient(Sandbox::GameServer& server, std::string name);
    ~WireClient();
    WireClient(const WireClient&) = delete;
    WireClient& operator=(const WireClient&) = delete;

    Sandbox::PlayerId Id() const { return m_Id; }
    /// Its state on the server, under the server's lock.
    Sandbox::Player& OnServer() const { return *m_Server.Find(m_Id); }

    void Send(const Sandbox::Message& message);
    /// Pumps the server, with `seconds` of game time each time, until the server has handled what was sent.
    void Flush(float seconds = 0);

    /// Pumps until a message of this kind arrives, and returns the oldest; throws after a while.
    Sandbox::Reader Expect(Sandbox::MessageId id, float seconds = 0);
    /// Pumps a little, with no game time passing, and removes those of that kind that have come.
    std::vector<Sandbox::Message> Drain(Sandbox::MessageId id);
    void Pump(float seconds = 0);

private:
    static void OnRpc(uint8_t id, const uint8_t* data, uint32_t bits);

    Sandbox::GameServer& m_Server;
    void* m_Client;
    Sandbox::PlayerId m_Id = 0;
    std::deque<Sandbox::Message> m_Received;
};

} // namespace Drovik::Testing
