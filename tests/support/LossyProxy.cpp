/*
 * Passes UDP datagrams between clients and a server on the loopback interface, and loses, doubles
 * and delays them on the way. A thread repeats one step: wait briefly, take in what has arrived,
 * draw its fate, and send what has fallen due. Each client port gets a socket of its own towards
 * the server, so that the server can tell the clients apart and its replies find their way back.
 */
#include "tests/support/LossyProxy.h"

#include "engine/base/Error.h"

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

#include <map>
#include <random>

namespace Drovik::Testing {
namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(uint16_t port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

struct Socket {
    Socket() {
        // Port 0 lets the system choose a free port, which getsockname then reads back.
        sockaddr_in address = Loopback(0);
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        // If socket() failed, the descriptor is -1 and bind fails as well, so this covers both.
        if (bind(Descriptor, generic, size) != 0 || getsockname(Descriptor, generic, &size) != 0)
            throw Error("Could not open a UDP socket");
        Port = ntohs(address.sin_port);
    }
    ~Socket() { close(Descriptor); }
    Socket(const Socket&) = delete;

    /// Calls `take(senderPort, bytes)` for each waiting datagram.
    void Drain(auto take) const {
        char buffer[4096];
        sockaddr_in from{};
        socklen_t size = sizeof from;
        // The socket does not block, so an empty queue returns -1 and ends the loop. An empty
        // datagram has length 0 and is still passed on.
        for (ssize_t length;
             (length = recvfrom(Descriptor, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size)) >= 0;)
            take(ntohs(from.sin_port), std::string(buffer, length));
    }

    void Send(uint16_t port, const std::string& bytes) const {
        const sockaddr_in to = Loopback(port);
        sendto(Descriptor, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }

    const int Descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    uint16_t Port = 0;
};

class Link {
public:
    Link(uint16_t serverPort, LinkQuality quality) : m_ServerPort(serverPort), m_Quality(quality) {}

    uint16_t Port() const { return m_Front.Port; }

    void Step() {
        std::vector<pollfd> sockets{{m_Front.Descriptor, POLLIN}};
        for (const auto& client : m_Clients)
            sockets.push_back({client.second.Descriptor, POLLIN});
        // The wait of at most 2 ms lets held datagrams leave on time and a request to stop be
        // noticed, even when nothing arrives.
        poll(sockets.data(), sockets.size(), 2);

        // The first datagram from a port creates its socket here. Map nodes stay where they are,
        // so the pointers in held datagrams remain valid as clients are added.
        m_Front.Drain([&](uint16_t port, std::string bytes) { Hold({&m_Clients[port], m_ServerPort, bytes}); });
        // Replies leave through the front socket, the address to which the client sent.
        for (const auto& client : m_Clients)
            client.second.Drain([&](uint16_t, std::string bytes) { Hold({&m_Front, client.first, bytes}); });

        for (auto due = m_Held.begin(); due != m_Held.end() && due->first <= Clock::now(); due = m_Held.erase(due))
            due->second.From->Send(due->second.To, due->second.Bytes);
    }

private:
    struct Datagram {
        const Socket* From;
        uint16_t To;
        std::string Bytes;
    };

    double Chance() { return std::uniform_real_distribution<>()(m_Random); }

    void Hold(const Datagram& datagram) {
        // Doubling is drawn only for what is not lost: with a loss of 0.2 and a duplication of
        // 0.1, 8% are sent twice.
        const int copies = Chance() < m_Quality.Loss ? 0 : Chance() < m_Quality.Duplication ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            // Each copy draws its own jitter, so a later datagram can overtake an earlier one.
            const auto jitter = std::chrono::duration_cast<Clock::duration>(m_Quality.Jitter * Chance());
            m_Held.emplace(Clock::now() + m_Quality.Lag + jitter, datagram);
        }
    }

    uint16_t m_ServerPort;
    LinkQuality m_Quality;
    Socket m_Front;
    std::map<uint16_t, Socket> m_Clients; ///< by the client's port: the socket that stands for it towards the server
    std::multimap<Clock::time_point, Datagram> m_Held;
    // The fixed seed gives the same sequence of draws in every run.
    std::mt19937 m_Random{1};
};

} // namespace

LossyProxy::LossyProxy(uint16_t serverPort, LinkQuality quality) {
    // Held datagrams point into the link, so it stays at one address while its owner moves into
    // the thread. The port must be read before that move.
    auto link = std::make_unique<Link>(serverPort, quality);
    m_Port = link->Port();
    m_Thread = std::jthread([link = std::move(link)](std::stop_token stop) {
        while (!stop.stop_requested())
            link->Step();
    });
}

} // namespace Drovik::Testing
