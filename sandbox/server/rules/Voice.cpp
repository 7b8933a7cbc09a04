#include "engine/base/Error.h"
#include "engine/base/Numbers.h"
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

/// Bytes; the client's encoder never writes more into one packet.
constexpr size_t LongestPacket = 512;
/// The ordering channel of voice, both ways.
constexpr uint8_t VoiceChannel = 49;
constexpr int LoudestVolume = 100;

/// A client sends the bare bytes of one packet; the listeners get them with the speaker and their length.
void Relay(GameServer& server, const Player& speaker, Reader& in) {
    const std::string packet = in.Rest();
    if (packet.empty() || packet.size() > LongestPacket)
        throw Error("A voice packet of {} bytes from {}", packet.size(), speaker.Id);
    const Message voice = Message(Custom::VoiceChat)
                              .Via(Delivery::Sequenced, VoiceChannel)
                              .I32(speaker.Id)
                              .I32(static_cast<int32_t>(packet.size()))
                              .Raw(packet);
    Rules::SendToViewers(server, speaker, voice);
}

void SetVolume(GameServer& server, const Player& player, std::string_view argument) {
    const std::optional<int> volume = ParseNumber<int>(argument);
    if (!volume || *volume < 0 || *volume > LoudestVolume)
        return server.Send(player.Id, Rules::ChatLine(fmt::format("/volume 0..{}", LoudestVolume)));
    server.Send(player.Id, Message(Custom::SetVoiceChatVolume).I32(*volume));
}

} // namespace

void Rules::Voice(GameServer& server) {
    server.On(Custom::VoiceChat, std::bind_front(Relay, std::ref(server)));
    // A client plays each voice that it hears through a stream of its own, which lasts while it sees the speaker.
    server.OnStreamIn([&server](const Player& speaker, PlayerId listener) {
        server.Send(listener, Message(Custom::AudioStreamCreate).I32(speaker.Id));
    });
    server.OnStreamOut([&server](const Player& speaker, PlayerId listener) {
        server.Send(listener, Message(Custom::AudioStreamDelete).I32(speaker.Id));
    });
    server.OnCommand("/volume", std::bind_front(SetVolume, std::ref(server)),
                     fmt::format("/volume 0..{} — громкость голосов", LoudestVolume));
}

} // namespace Drovik::Sandbox
