#include "ServerTest.h"

namespace Drovik::Testing {
namespace {

using namespace Sandbox;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

constexpr float Tick = 0.3f; ///< seconds, longer than the streaming interval
const Vector3 Square{0, 0, 10}, FarAway{5000, 0, 10};

/// A message of the server's own, as its id and its fields.
using Extension = std::pair<uint16_t, std::string>;

/// Three clients that have spawned: two on the square, who see each other, and one far from them.
class Voice : public ServerTest {
protected:
    Voice() : ServerTest({Rules::Chat, Rules::Streaming, Rules::Voice}) {
        Place(m_Near, Square);
        Place(m_Other, Square + Vector3(3, 0, 0));
        Place(m_Far, FarAway);
        m_Near.Pump(Tick);
    }

    void Place(WireClient& client, const Vector3& where) {
        const auto lock = m_Server.Lock();
        client.OnServer().IsSpawned = true;
        client.OnServer().Position = where;
    }

    static Extension Unpack(Reader in) {
        const uint16_t id = in.U16();
        return {id, in.Rest()};
    }

    /// The server's extension messages that have come to the client.
    static std::vector<Extension> Customs(WireClient& client) {
        std::vector<Extension> customs;
        for (Message& message : client.Drain(Packet::Extension))
            customs.push_back(Unpack(Reader(std::move(message))));
        return customs;
    }

    /// Waits for that many, and then for them to be all.
    static std::vector<Extension> ExpectCustoms(WireClient& client, int count = 1) {
        std::vector<Extension> customs;
        while (count-- > 0)
            customs.push_back(Unpack(client.Expect(Packet::Extension)));
        EXPECT_THAT(Customs(client), IsEmpty());
        return customs;
    }

    static Extension Sent(Custom id, int32_t value) {
        return {static_cast<uint16_t>(id), Message(id).I32(value).Payload};
    }

    static Message Speech(std::string_view packet) {
        return Message(Packet::Extension).U16(static_cast<uint16_t>(Custom::VoiceChat)).Raw(packet);
    }

    WireClient m_Near{m_Server, "Near"}, m_Far{m_Server, "Far"}, m_Other{m_Server, "Other"};
};

TEST_F(Voice, EachPairThatSeesEachOtherGetsOneStreamUntilItNoLongerDoes) {
    using enum Custom;
    const PlayerId near = m_Near.Id(), far = m_Far.Id(), other = m_Other.Id();
    EXPECT_THAT(ExpectCustoms(m_Near), ElementsAre(Sent(AudioStreamCreate, other)));
    EXPECT_THAT(ExpectCustoms(m_Other), ElementsAre(Sent(AudioStreamCreate, near)));
    EXPECT_THAT(Customs(m_Far), IsEmpty());

    // Seeing each other for longer opens nothing more.
    for (int tick = 0; tick < 3; ++tick)
        m_Near.Pump(Tick);
    EXPECT_THAT(Customs(m_Near), IsEmpty());
    EXPECT_THAT(Customs(m_Other), IsEmpty());

    // Walking away closes the streams both ways and opens those with whom it now stands; coming back swaps them again.
    Place(m_Other, FarAway);
    m_Near.Pump(Tick);
    EXPECT_THAT(ExpectCustoms(m_Near), ElementsAre(Sent(AudioStreamDelete, other)));
    EXPECT_THAT(ExpectCustoms(m_Far), ElementsAre(Sent(AudioStreamCreate, other)));
    EXPECT_THAT(ExpectCustoms(m_Other, 2), ElementsAre(Sent(AudioStreamDelete, near), Sent(AudioStreamCreate, far)));
    Place(m_Other, Square);
    m_Near.Pump(Tick);
    EXPECT_THAT(ExpectCustoms(m_Near), ElementsAre(Sent(AudioStreamCreate, other)));
    EXPECT_THAT(ExpectCustoms(m_Far), ElementsAre(Sent(AudioStreamDelete, other)));
    EXPECT_THAT(ExpectCustoms(m_Other, 2), ElementsAre(Sent(AudioStreamCreate, near), Sent(AudioStreamDelete, far)));

    // Taken from the stream (as at a respawn), it is heard by nobody until it is back.
    {
        const auto lock = m_Server.Lock();
        Rules::StreamOut(m_Server, m_Near.OnServer());
    }
    EXPECT_THAT(ExpectCustoms(m_Other), ElementsAre(Sent(AudioStreamDelete, near)));
    m_Near.Pump(Tick);
    EXPECT_THAT(ExpectCustoms(m_Other), ElementsAre(Sent(AudioStreamCreate, near)));
    EXPECT_THAT(Customs(m_Near), IsEmpty());

    // One who quits is closed for those who saw it.
    m_Server.Kick(other);
    m_Near.Pump();
    EXPECT_THAT(ExpectCustoms(m_Near), ElementsAre(Sent(AudioStreamDelete, other)));
    EXPECT_THAT(Customs(m_Far), IsEmpty());
}

TEST_F(Voice, APacketGoesWithItsSpeakerAndLengthToThoseWhoSeeTheSpeakerOnly) {
    ExpectCustoms(m_Near), ExpectCustoms(m_Other); // the streams
    for (const std::string& packet : {std::string("\x0b\xe4\xc1\x36", 4), std::string(512, '\x7f')}) {
        m_Near.Send(Speech(packet));
        Reader in = m_Other.Expect(Packet::Extension);
        EXPECT_EQ(in.U16(), static_cast<uint16_t>(Custom::VoiceChat));
        EXPECT_EQ(in.I32(), m_Near.Id());
        EXPECT_EQ(in.I32(), static_cast<int32_t>(packet.size()));
        EXPECT_EQ(in.Raw(packet.size()), packet);
        in.ExpectEnd();
    }
    EXPECT_THAT(Customs(m_Near), IsEmpty());
    EXPECT_THAT(Customs(m_Far), IsEmpty());
}

TEST_F(Voice, AnEmptyOrOverlongPacketIsDropped) {
    ExpectCustoms(m_Near), ExpectCustoms(m_Other);
    for (const std::string& packet : {std::string(), std::string(513, '\x7f'), std::string(4000, '\x7f')})
        m_Near.Send(Speech(packet));
    m_Near.Flush();
    EXPECT_THAT(Customs(m_Other), IsEmpty());
}

TEST_F(Voice, VolumeIsSetForWhoeverAsksWithinItsRange) {
    ExpectCustoms(m_Near), ExpectCustoms(m_Other);
    m_Near.Expect(Rpc::ClientMessage); // the welcome
    m_Near.Send(Command("/volume 50"));
    EXPECT_THAT(ExpectCustoms(m_Near), ElementsAre(Sent(Custom::SetVoiceChatVolume, 50)));
    EXPECT_THAT(Customs(m_Other), IsEmpty());

    for (const std::string_view line : {"/volume 200", "/volume -1", "/volume", "/volume loud", "/volume 5.5"}) {
        m_Near.Send(Command(line));
        Reader usage = m_Near.Expect(Rpc::ClientMessage);
        usage.U32();
        EXPECT_EQ(usage.Str32(), "/volume 0..100") << line;
    }
    EXPECT_THAT(Customs(m_Near), IsEmpty());

    m_Near.Send(Command("/help"));
    std::vector<std::string> help;
    for (Message& line : m_Near.Drain(Rpc::ClientMessage)) {
        Reader in(std::move(line));
        in.U32();
        help.push_back(in.Str32());
    }
    EXPECT_THAT(help, testing::Contains(StartsWith("/volume 0..100 — ")));
}

} // namespace
} // namespace Drovik::Testing
