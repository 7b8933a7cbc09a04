/*
 * Takes a new connection through three stages until it enters the game: the answer to a random
 * challenge, the join with its versions and name, then the login with a device hash. Each check
 * moves the player on, and the handlers are registered for their stage, so the steps must come in
 * this order. What one step expects of the next is kept in the Player, in ExpectedAnswer and
 * JoinChallenge.
 */
#include "engine/base/Digest.h"
#include "engine/base/Text.h"
#include "sandbox/server/rules/Rules.h"

#include <random>

namespace Drovik::Sandbox {
namespace {

constexpr int32_t ProtocolNumber = 4057;
constexpr std::string_view ProtocolVersion = "0.3.7-R3";
constexpr int32_t ClientVersion = 50;
constexpr uint8_t Mod = 1;
constexpr size_t MaxNameSize = 48; ///< bytes of UTF-8

// Sent as a byte: BadNickName is 2 and BadMod is 3.
enum class Rejection : uint8_t { BadVersion = 1, BadNickName, BadMod };

uint32_t Random() {
    return std::random_device{}();
}

void Challenge(GameServer& server, Player& player) {
    const auto& keys = server.Keys().AuthKeys;
    // The remainder needs at least one pair in AuthKeys. The iterator is stepped from the
    // beginning to the chosen pair, whose second half is what CheckAnswer will compare with.
    const auto& [challenge, answer] = *std::next(keys.begin(), Random() % keys.size());
    player.ExpectedAnswer = answer;
    // The added zero byte is part of the string and counts in its length.
    server.Send(player.Id, Message(Packet::AuthKey).Str8(challenge + '\0'));
}

void CheckAnswer(GameServer& server, Player& player, Reader& in) {
    if (in.Str8() != player.ExpectedAnswer)
        return server.Kick(player.Id, Endpoint::Reason::Refused);
    in.ExpectEnd();
    player.At = Stage::Join;
    // CheckJoin needs this number again, so it is stored as well as sent.
    player.JoinChallenge = Random();
    server.Send(player.Id, Message(Packet::Accepted).Zeros(32 + 16).U16(player.Id).U32(player.JoinChallenge));
}

// The reason goes out before the kick, while there is still a connection to send it on.
void Reject(GameServer& server, const Player& player, Rejection reason) {
    server.Send(player.Id, Message(Rpc::ConnectionRejected).U8(static_cast<uint8_t>(reason)));
    server.Kick(player.Id);
}

void CheckJoin(GameServer& server, Player& player, Reader& in) {
    const int32_t protocol = in.I32();
    const uint8_t mod = in.U8();
    const std::string name = in.Str8();
    const uint32_t answer = in.U32();
    const std::string clientId = in.Str8();
    const std::string version = in.Str8();
    in.ExpectEnd();

    const Credentials& keys = server.Keys();
    // The answer must be the challenge with the constant's bits flipped: a challenge of 1100 and a
    // constant of 1010, in binary, call for 0110. This check comes first, so a client wrong in
    // several ways hears of the version.
    if (protocol != ProtocolNumber || version != ProtocolVersion || clientId != keys.ClientId ||
        answer != (player.JoinChallenge ^ keys.JoinConstant))
        return Reject(server, player, Rejection::BadVersion);
    if (mod != Mod)
        return Reject(server, player, Rejection::BadMod);
    // The size is in bytes, so 24 Cyrillic letters of two bytes each already fill the limit of 48.
    if (name.empty() || name.size() > MaxNameSize || server.Find(name))
        return Reject(server, player, Rejection::BadNickName);

    player.Name = name;
    player.At = Stage::Login;
    server.Send(player.Id, Message(Rpc::PlayerInit).Zeros(104).U16(player.Id));
}

void CheckLogin(GameServer& server, Player& player, Reader& in) {
    const int32_t version = in.I32();
    const uint8_t mod = in.U8();
    const std::string device = in.Str32();
    const std::string hash = in.Str32();
    in.ExpectEnd();

    // The comparison is exact and in capitals, so the same hash in small letters is refused.
    const std::string expected = Text::ToUpper(Digest::Of(Digest::Kind::Sha1, device + server.Keys().DeviceSalt));
    if (version != ClientVersion || mod != Mod || hash != expected)
        return Reject(server, player, Rejection::BadVersion);
    server.Enter(player);
}

} // namespace

void Rules::Handshake(GameServer& server) {
    server.OnConnect(std::bind_front(Challenge, std::ref(server)));
    server.On(Packet::AuthKey, std::bind_front(CheckAnswer, std::ref(server)), Stage::AuthKey);
    server.On(Rpc::ClientJoin, std::bind_front(CheckJoin, std::ref(server)), Stage::Join);
    server.On(Custom::Login, std::bind_front(CheckLogin, std::ref(server)), Stage::Login);
    server.On(Packet::Goodbye, [&server](Player& player, Reader&) { server.Kick(player.Id); });
}

} // namespace Drovik::Sandbox
