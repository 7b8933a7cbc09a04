/*
 * Tests the client's transport interface against a real `Endpoint` in the same process, over
 * loopback. The fixture holds both ends: a test sends from one side, then pumps until the results
 * have piled up in `m_AtServer` or `s_Received`. `Connect` must come before the server sends
 * anything, because the greeting it waits for tells `m_Connection`. The last test puts a
 * `LossyProxy` between the two ends.
 */
#include "sandbox/server/Endpoint.h"
#include "tests/support/LossyProxy.h"
#include "transport/Interface.h"

#include <gmock/gmock.h>

#include <numeric>

namespace Drovik::Sandbox {
namespace {

using namespace std::literals;
using testing::ElementsAre;

constexpr int32_t High = 1, Sequenced = 7, Reliable = 8, Ordered = 9, ReliableSequenced = 10;

/// What the client was handed, in order: a packet's bytes, or "RPC id/bits:" and the payload.
std::vector<std::string> s_Received;

class TransportThreads : public testing::Test {
protected:
    // The handler captures nothing, so it writes to a static list, which has to be emptied for
    // each test.
    TransportThreads() {
        s_Received.clear();
        RakClientRegisterRPCs(m_Client, [](uint8_t id, const uint8_t* data, uint32_t bits) {
            // Rounds up to whole bytes: 9 bits take 2.
            s_Received.push_back(fmt::format("RPC {}/{}:", id, bits) + std::string(data, data + (bits + 7) / 8));
        });
    }
    ~TransportThreads() override { DestroyRakClientInterface(m_Client); }

    // Takes in whatever has reached either side. A greeting replaces the password and the
    // connection, so the server's sends go to the latest client.
    void Pump() {
        m_Server.Wait(1ms);
        while (const auto event = m_Server.Poll()) {
            if (const auto* hello = std::get_if<Endpoint::Hello>(&event->What))
                m_Password = hello->Password, m_Connection = event->From;
            else if (const auto* message = std::get_if<Message>(&event->What))
                m_AtServer.push_back(*message);
        }
        for (NativePacket packet; RakClientReceive(m_Client, &packet);) {
            // The bytes are copied before the packet is given back.
            s_Received.emplace_back(packet.data, packet.data + packet.length);
            RakClientDeallocatePacket(m_Client, packet.packet);
        }
    }

    // The condition is tested before each pump, including the first, so it may also do work, as
    // the one in `Connect` does.
    void PumpUntil(const std::function<bool()>& condition) {
        for (const auto end = std::chrono::steady_clock::now() + 90s; !condition(); Pump()) {
            if (std::chrono::steady_clock::now() > end)
                throw std::runtime_error("Timed out");
        }
    }

    void Connect(uint16_t port) {
        // A password left from an earlier connection would end the wait at once.
        m_Password.reset();
        PumpUntil([&, first = true]() mutable {
            // Starts an attempt on the first call and again whenever a failure notice has arrived,
            // which is taken out so that tests don't see it. On a bad network an attempt may well
            // fail.
            if (std::exchange(first, false) || std::erase(s_Received, "\x1D") > 0)
                RakClientConnect(m_Client, "localhost", port);
            return m_Password.has_value();
        });
    }

    /// Sends `number` as an RPC or, unreliably, as a packet.
    bool SendNumber(int32_t number, int32_t reliability, size_t padding = 0) {
        const std::unique_ptr<void, decltype(&std::free)> stream(CreateBitStream(), std::free);
        // A packet carries its id as its first byte, while an RPC's id is passed as an argument.
        // The server reads the number straight after the id in both cases.
        if (reliability == Sequenced)
            BS_WriteByte(stream.get(), 207);
        BS_WriteInt32(stream.get(), number);
        BS_WriteBits(stream.get(), std::vector<uint8_t>(padding).data(), static_cast<int32_t>(padding * 8));
        return reliability == Sequenced ? RakClientSendPacket(m_Client, stream.get(), High, reliability, 49)
                                        : RakClientSendRPC(m_Client, 1, stream.get(), High, reliability, 0);
    }

    Endpoint m_Server;
    void* m_Client = GetRakClientInterface();
    Endpoint::Connection m_Connection = 0;
    std::optional<std::string> m_Password;
    std::vector<Message> m_AtServer;
};

TEST_F(TransportThreads, DeliversPacketsAndRpcsInOrderAndSkipsMalformedFrames) {
    RakClientSetPassword(m_Client, "secret");
    Connect(m_Server.Port());
    EXPECT_EQ(m_Password, "secret");

    m_Server.Send(m_Connection, Message(Rpc{9}).U8('a').Bit(true));
    // The literals are string views because a plain "\0" would lose its zero byte and become a
    // second empty frame.
    for (const std::string_view frame : {""sv, "\0"sv, "\1\1"sv, "\1\1\1"sv, "\1\1\x08x"sv, "\7abc"sv})
        m_Server.SendFrame(m_Connection, frame);
    m_Server.Send(m_Connection, Message(Packet{'P'}).U8('b'));
    // Sent after the bad frames, so one that was wrongly delivered would show up before it and
    // break the match. It also covers an RPC without payload.
    m_Server.Send(m_Connection, Message(Rpc{255}));
    PumpUntil([] { return s_Received.size() >= 3; });
    EXPECT_THAT(s_Received, ElementsAre("RPC 9/9:a\x80", "Pb", "RPC 255/0:"));
}

TEST_F(TransportThreads, RefusesWhatItCannotSendWhole) {
    // Nothing can be sent before there is a connection.
    EXPECT_FALSE(SendNumber(0, Reliable));
    Connect(m_Server.Port());
    EXPECT_FALSE(SendNumber(1, Reliable, 70'000));
    EXPECT_FALSE(SendNumber(2, 0));
    EXPECT_TRUE(SendNumber(3, Reliable, 60'000));
    PumpUntil([&] { return !m_AtServer.empty(); });
    // The first message to arrive is number 3, so the refused 1 and 2 left nothing behind.
    EXPECT_EQ(Reader(m_AtServer[0]).I32(), 3);
}

TEST_F(TransportThreads, TellsWhyAConnectionEndedAndConnectsAgain) {
    using enum Endpoint::Reason;
    // The same client goes through all the rounds, so each one also shows that it can connect
    // after the previous ending.
    for (const auto& [reason, id] : {std::pair{Full, 31}, {Closed, 32}, {Lost, 33}, {Refused, 29}}) {
        Connect(m_Server.Port());
        // Sent just before the close, to check that it's still delivered, and ahead of the notice.
        m_Server.Send(m_Connection, Message(Packet{'P'}));
        m_Server.Close(m_Connection, reason);
        PumpUntil([] { return s_Received.size() >= 2; });
        EXPECT_THAT(std::exchange(s_Received, {}), ElementsAre("P", std::string(1, static_cast<char>(id))));
    }
}

TEST_F(TransportThreads, AnAttemptOnASilentServerFailsOnceAndNotAtOnce) {
    // Holds a port but is never polled, so no greeting is taken from it.
    const Endpoint silent;
    RakClientConnect(m_Client, "127.0.0.1", silent.Port());
    Pump();
    EXPECT_THAT(s_Received, ElementsAre());
    PumpUntil([] { return !s_Received.empty(); });
    // Gives a second notice the chance to appear.
    Pump();
    EXPECT_THAT(s_Received, ElementsAre("\x1D"));
}

TEST_F(TransportThreads, KeepsItsPromisesOnABadNetwork) {
    constexpr int Count = 300;
    const Testing::LossyProxy proxy(m_Server.Port());
    Connect(proxy.Port());

    for (int i = 0; i < Count; ++i) {
        const size_t padding = i % 50 == 0 ? 5000 : 0; // several datagrams
        // The three kinds take turns, yet must arrive in one common order. The large payloads fall
        // on 0, 50, 100 and so on up to 250, so each kind gets two of them.
        SendNumber(i, std::array{Reliable, Ordered, ReliableSequenced}[i % 3], padding);
        SendNumber(i, Sequenced);
        m_Server.Send(m_Connection, Message(Packet{'R'}).Raw(std::to_string(i)).Zeros(padding * 8));
        m_Server.Send(m_Connection, Message(Packet{'S'}).Raw(std::to_string(i)).Via(Delivery::Sequenced));
        Pump();
    }

    std::vector<int> reliable[2], sequenced[2]; // up, down
    PumpUntil([&] {
        // Taking the lists out empties them, so each arrival is counted once however often the
        // condition runs.
        for (const Message& message : std::exchange(m_AtServer, {}))
            (message.Id == Rpc{1} ? reliable : sequenced)[0].push_back(Reader(message).I32());
        for (const std::string& packet : std::exchange(s_Received, {}))
            (packet[0] == 'R' ? reliable : sequenced)[1].push_back(std::stoi(packet.substr(1)));
        // Only reliable traffic can be waited for by count, as sequenced messages may be lost.
        return reliable[0].size() >= Count && reliable[1].size() >= Count;
    });

    std::vector<int> all(Count);
    std::iota(all.begin(), all.end(), 0);
    for (const int direction : {0, 1}) {
        EXPECT_EQ(reliable[direction], all);
        const std::vector<int>& arrived = sequenced[direction];
        // Some must get through, but not all, or the network wasn't bad enough to prove anything.
        EXPECT_THAT(arrived.size(), testing::AllOf(testing::Gt(0u), testing::Lt(all.size())));
        // Finds a number that isn't above the one before it: 4, 6, 9 passes, while a repeat such
        // as 4, 4 or a late 6, 5 fails.
        EXPECT_EQ(std::ranges::adjacent_find(arrived, std::greater_equal()), arrived.end());
    }
}

} // namespace
} // namespace Drovik::Sandbox
