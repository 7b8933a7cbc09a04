/*
 * Checks the byte layout of packets, text, packed vectors and script calls against literal hex,
 * then the loading of the native library and the dispatch of RPCs. Writing tests fill a PacketData
 * and compare its bytes through Written; reading tests start from hex. Dispatch tests add handlers
 * first and then call OnInternalRPC by hand, so they need no connection.
 */
#include "game/net/Scripting.h"
#include "game/net/native/RakNetClient.h"
#include "tests/harness/Wire.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Network {
namespace {

using namespace Testing;
using namespace testing;
using namespace std::literals;

TEST(PacketData, FramesPackets) {
    EXPECT_EQ(Written(PacketData(RPC_CustomType::VoiceChat, Bytes("aa bb"))), Hex("d7 0300 aabb"));

    // The leading 28 and the eight bytes after it are skipped: the type comes from cf, and the
    // next read gives 2a, which is 42.
    const auto stamped = Bytes("28 0102030405060708 cf 2a");
    PacketType type{};
    EXPECT_EQ(PacketData(stamped, type, false).ReadByte(), 42);
    EXPECT_EQ(type, PacketType::ID_PLAYER_SYNC);
}

TEST(PacketData, WritesTextInTheCodePage) {
    PacketData data = PacketData::Create();
    // The prefix counts encoded bytes, 4 here, not the 8 bytes of the UTF-8 source.
    data.Write<uint8_t>("aЯё№");
    data.Write("é😀\xD0z"); // two characters that it lacks, and a broken one
    data.Write<char>("");
    EXPECT_EQ(Written(data), Hex("04 61 df b8 b9  04000000 3f 3f 3f 7a  00"));
}

TEST(PacketData, CutsTextToFitAShortPrefix) {
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "я";
    PacketData data = PacketData::Create();
    data.Write<uint8_t>(text);
    // The prefix stops at 255, itself ff, and 255 letters of ff follow: 256 equal bytes.
    EXPECT_EQ(Written(data), std::string(2 * 256, 'f'));
}

TEST(PacketData, ReadsTextAndBoundsWhatAPrefixMayClaim) {
    EXPECT_EQ(Incoming("03 c0 a8 21").ReadString<uint8_t>(), "АЁ!");
    // A claim of 4 with two bytes left is padded with zeros.
    EXPECT_EQ(Incoming("04000000 61 62").ReadString(), "ab\0\0"s);
    // 65537 is the longest claim accepted; 65538 throws, as do claims with the top bit set.
    EXPECT_EQ(Incoming("01000100 61").ReadString().size(), 65537u);
    for (const auto claim : {"02000100 61", "ffffff7f", "ffffffff", "00000080"})
        EXPECT_THROW(Incoming(claim).ReadString(), Error) << claim;

    EXPECT_EQ(Incoming("0300 29 c6 40").DecodeString(3), "Set");
    EXPECT_EQ(Incoming("0100 c0").DecodeString(8), "о");
}

TEST(PacketData, ReadsCompressedVectors) {
    // The magnitude 2 scales three 16-bit parts from 0..65535 to -2..2, and the last two parts
    // swap places to give the client's y and z.
    EXPECT_THAT(Incoming("00000040 0000 ff7f ffff").ReadVector(), IsNear(Vector3(-2, 2, 0), 1e-4f));

    // The magnitude is 1e-5: no parts follow it, so the next byte read is 2a.
    PacketData atTheLimit = Incoming("acc52737 2a");
    EXPECT_EQ(atTheLimit.ReadVector(), Vector3(0));
    EXPECT_EQ(atTheLimit.ReadByte(), 42);
}

TEST(Scripting, TagsEachArgument) {
    // A boolean takes one bit, so the second 62 starts one bit late: 1, 01100010, 0 packs into b1
    // 00.
    EXPECT_EQ(
        Written(Scripting::BuildCall(ParseJson(R"(["On", "я", -2, 4278190335, 2.5, true, false])"))),
        Hex("d7 0200 00000000 02000000 4f6e 0c000000 73 01000000 ff 64 feffffff 64 ff0000ff 66 00002040 62 b1 00"));
}

TEST(Scripting, RefusesWhatItCannotSend) {
    for (const auto args :
         {"[]", "{}", R"(["On", null])", R"(["On", 1, []])", R"(["On", 4294967296])", R"(["On", 1e39])"})
        EXPECT_THROW(Scripting::BuildCall(ParseJson(args)), Error) << args;
}

using Binding = SceneTest;

TEST_F(Binding, ALibraryThatIsMissingOrIncompleteIsAClearError) {
    EXPECT_THAT([] { RakNet::Native::Load("/no/such.so"); },
                ThrowsMessage<Error>(StartsWith("Could not load the network library /no/such.so")));
    EXPECT_THAT([] { RakNet::Native::Load("libm.so.6"); },
                ThrowsMessage<Error>(EndsWith("has no function GetRakClientInterface")));
}

TEST_F(Binding, AnRpcEndsInAZeroByteOfOurOwn) {
    std::vector<std::string> seen;
    RakNetClient::OnRPC(RPC_Type::Chat).Add([&](PacketData& data) { seen.push_back(Written(data)); });
    const auto payload = Bytes("a1 b2 c0");
    // The size is in bits and the handler gets size / 8 + 1 bytes: 24 gives 4, 20 gives 3 with the
    // odd four bits in the last, and 0 gives the lone zero.
    RakNetClient::OnInternalRPC(101, payload.data(), 24);
    RakNetClient::OnInternalRPC(101, payload.data(), 20);
    RakNetClient::OnInternalRPC(101, nullptr, 0);
    EXPECT_THAT(seen, ElementsAre("a1b2c000", "a1b2c0", "00"));
}

TEST_F(Binding, AFailingHandlerIsLoggedAndEndsOnlyItsMessage) {
    std::string calls;
    RakNetClient::OnRPC(RPC_Type::Chat).Add([&](PacketData&) { calls += 'a'; });
    RakNetClient::OnRPC(RPC_Type::Chat).Add([](PacketData&) { throw Error("broken"); });
    RakNetClient::OnRPC(RPC_Type::Chat).Add([&](PacketData&) { calls += 'c'; });
    // The throwing handler keeps 'c' from running but stays registered, so the second 101 fails
    // the same way; 200 passes without a problem.
    for (const uint8_t id : {101, 200, 255, 101})
        RakNetClient::OnInternalRPC(id, nullptr, 0);
    EXPECT_EQ(calls, "aa");
    const auto broken = AllOf(StartsWith("RPC Exception: "), HasSubstr("broken"));
    EXPECT_THAT(TakeProblems(), ElementsAre(broken, HasSubstr("no RPC 255"), broken));
}

} // namespace
} // namespace Drovik::Network
