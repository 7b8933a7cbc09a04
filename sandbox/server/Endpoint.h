#pragma once

#include "sandbox/server/Message.h"

#include <chrono>
#include <memory>
#include <optional>
#include <variant>

namespace Drovik::Sandbox {

/// The server's side of the transport (docs/protocol.md), on loopback. For one thread at a time.
class Endpoint {
public:
    /// The number of a connection; it is used again after its `Closed`.
    using Connection = uint16_t;
    enum class Reason : uint32_t { Lost, Closed, Full, Refused };

    struct Hello {
        std::string Password;
    };
    struct Closed {};
    struct Event {
        Connection From;
        std::variant<Hello, Message, Closed> What;
    };

    /// Port 0 is any free one.
    explicit Endpoint(uint16_t port = 0);
    /// Tells the clients.
    ~Endpoint();

    uint16_t Port() const;

    /// Serves the socket, and returns what happened next, if anything.
    std::optional<Event> Poll();
    /// Blocks until a datagram is waiting or the time is up. Safe beside the other calls.
    void Wait(std::chrono::milliseconds time) const;

    void Send(Connection to, const Message& message);
    /// Sends any bytes as a frame, well-formed or not.
    void SendFrame(Connection to, std::string_view frame, Delivery how = Delivery::Reliable, uint8_t channel = 0);
    /// Closes once all that was sent has arrived.
    void Close(Connection connection, Reason reason);
    /// Milliseconds there and back.
    uint32_t Ping(Connection connection) const;

private:
    struct Host;
    std::unique_ptr<Host> m_Host;
};

} // namespace Drovik::Sandbox
