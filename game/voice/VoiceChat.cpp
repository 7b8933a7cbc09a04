/*
 * Joins the microphone, the network and the playback of voices. Holding the talk control starts
 * the recorder, whose encoded frames come back through `OnRecordBlock` and go out as packets while
 * connected. In the other direction, the server's messages create, feed and delete the players'
 * streams and set the volume. `OnCreate` wires this up, and the message handlers are added when
 * the RPC registration event fires.
 */
#include "game/voice/VoiceChat.h"

#include "engine/platform/Permissions.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Game.h"
#include "game/net/NetworkClient.h"
#include "game/net/rpc/RPCs.h"
#include "game/players/ActorTags.h"
#include "game/players/PlayersPool.h"

namespace Drovik::Voice {
namespace {

using Network::PacketData;
using Network::RakNetClient;
using Network::RPC_CustomType;

/// Reads the Opus packet after its length; empty if the length doesn't tell the rest of the message.
std::vector<uint8_t> ReadVoicePacket(PacketData& data) {
    const int32_t length = data.ReadInt32();
    // Counted after the length has been read, so it covers the packet alone. The division ignores
    // up to seven padding bits: for a length of 250, both 2000 and 2007 unread bits pass.
    const int32_t unread = data.GetNumberOfUnreadBits();
    // A packet is all that is left of the message: one that is cut short, or followed by more, is no packet.
    if (length <= 0 || length > Opus::MaxPacketBytes || unread / 8 != length)
        return {};
    return data.ReadBytes(length);
}

} // namespace

void VoiceChat::OnCreate() {
    m_Record = Object().Get<AudioRecord>();
    m_Playback = Object().Get<AudioPlayback>();
    if (!m_Record || !m_Playback)
        throw Error("Voice chat needs an AudioRecord and an AudioPlayback beside it");

    m_Playback->Initialize(Frequency, FrameSize);
    m_Record->Initialize(Frequency, FrameSize,
                         [self = Engine::Ref<VoiceChat>(this)](const uint8_t* bytes, int32_t length) {
                             if (VoiceChat* voice = self.Get()) // the recorder may outlive it
                                 voice->OnRecordBlock(bytes, length);
                         });
    // Both start disabled: the recorder is enabled by `StartRecord`, the playback by its first
    // stream.
    m_Playback->SetEnabled(false);
    m_Record->SetEnabled(false);

    auto& talk = Game::Controls().Main.VoiceChat;
    talk.Performed.Subscribe(*this, &VoiceChat::StartRecord);
    talk.Canceled.Subscribe(*this, &VoiceChat::StopRecord);
    Network::RPCs::OnRegistration().Subscribe(*this, &VoiceChat::OnRegistrationRPC);
}

void VoiceChat::OnRegistrationRPC() {
    // The handlers hold a reference that is checked at each message, so one that arrives after
    // this component is gone is ignored.
    const Engine::Ref<VoiceChat> self = this;
    const auto handle = [self](void (VoiceChat::*handler)(PacketData&)) {
        return [self, handler](PacketData& data) {
            if (VoiceChat* voice = self.Get())
                (voice->*handler)(data);
        };
    };
    for (const auto& [id, handler] : {std::pair{RPC_CustomType::VoiceChat, &VoiceChat::OnReceivePacket},
                                      {RPC_CustomType::AudioStreamCreate, &VoiceChat::AudioStreamCreate},
                                      {RPC_CustomType::AudioStreamDelete, &VoiceChat::AudioStreamDelete},
                                      {RPC_CustomType::SetVoiceChatVolume, &VoiceChat::SetVoiceChatVolume}})
        RakNetClient::OnCustomRPC(id).Add(handle(handler));
}

void VoiceChat::StartRecord() {
    // Without the permission this press just asks for it; recording starts with a later press,
    // once it is granted.
    if (!Engine::Permissions::IsGranted(Engine::Permissions::RecordAudio)) {
        Engine::Permissions::Request(Engine::Permissions::RecordAudio);
        return;
    }
    m_Record->StartRecord();
}

void VoiceChat::StopRecord() {
    // A press that started no recording, for want of permission or a microphone, has nothing to
    // pause on release.
    if (m_Record->IsEnabled())
        m_Record->StopRecord();
}

void VoiceChat::OnRecordBlock(const uint8_t* bytes, int32_t length) {
    if (Game::Network().State() != Network::NetworkState::Connected || length <= 0)
        return;
    const PacketData packet(RPC_CustomType::VoiceChat, {bytes, static_cast<size_t>(length)});
    // Voice is worth hearing only on time: a lost frame isn't sent again, and one that arrives
    // after a newer one is dropped.
    Game::Network().SendPacket(packet, Network::PacketPriority::HIGH_PRIORITY,
                               Network::PacketReliability::UNRELIABLE_SEQUENCED, Network::OrderingChannels::VoiceChat);
}

void VoiceChat::OnReceivePacket(PacketData& data) {
    // The message holds the id, then the length, then the packet, and has to be read in that
    // order.
    const int32_t id = data.ReadInt32();
    const std::vector<uint8_t> packet = ReadVoicePacket(data);
    if (packet.empty())
        return;
    // Does nothing if the speaker has no stream; the icon below is still drawn, as it doesn't
    // depend on the sound.
    m_Playback->PutStreamData(id, packet);

    // The pool is asked with a 16-bit id, so one outside 0..65535 must be turned away before the
    // cast.
    if (!Players::PlayersPool::FindLocalPlayer() || id < 0 || id > UINT16_MAX)
        return;
    if (Players::RemotePlayer* player = Players::PlayersPool::GetRemote(static_cast<uint16_t>(id))) {
        if (Players::ActorTags* tags = player->Tags())
            tags->DrawVoiceChatIcon();
    }
}

void VoiceChat::AudioStreamCreate(PacketData& data) {
    // A second stream for the same id makes this throw, and the first one stays.
    m_Playback->CreateStream(data.ReadInt32());
}

void VoiceChat::AudioStreamDelete(PacketData& data) {
    m_Playback->DeleteStream(data.ReadInt32());
}

void VoiceChat::SetVoiceChatVolume(PacketData& data) {
    AudioPlayback::SetVolume(data.ReadInt32());
}

} // namespace Drovik::Voice
