#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

namespace Drovik::Testing {

/// How badly a `LossyProxy` treats datagrams, in each direction.
struct LinkQuality {
    double Loss = 0.2;
    double Duplication = 0.05;
    std::chrono::milliseconds Lag{100};
    std::chrono::milliseconds Jitter{40}; ///< the most that is added to the lag at random, which reorders datagrams
};

/// A bad network between any number of UDP clients and one server on loopback. It runs on a thread of its own.
class LossyProxy {
public:
    explicit LossyProxy(uint16_t serverPort, LinkQuality quality = {});

    /// What clients connect to in place of the server's port.
    uint16_t Port() const { return m_Port; }

private:
    uint16_t m_Port = 0;
    std::jthread m_Thread;
};

} // namespace Drovik::Testing
