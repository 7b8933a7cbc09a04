#pragma once

#include "engine/scene/Component.h"
#include "game/net/PacketData.h"
#include "game/voice/AudioPlayback.h"
#include "game/voice/AudioRecord.h"

namespace Drovik::Voice {

/// Push-to-talk voice chat. While the "Voice Chat" action is held, the microphone is sent in Opus frames of
/// `FrameDuration`; the voices that the server relays play from their players. Its object must have an `AudioRecord`
/// and an `AudioPlayback` before it is added, and it must be there before the RPCs are registered. Main thread only.
class VoiceChat final : public Engine::Component {
public:
    static constexpr int32_t Frequency = 48'000;                           ///< Hz
    static constexpr int32_t FrameDuration = 100;                          ///< milliseconds
    static constexpr int32_t FrameSize = Frequency * FrameDuration / 1000; ///< samples

    void StartRecord();
    void StopRecord();

    // The server's messages
    void OnReceivePacket(Network::PacketData& data);
    void AudioStreamCreate(Network::PacketData& data);
    void AudioStreamDelete(Network::PacketData& data);
    void SetVoiceChatVolume(Network::PacketData& data);

    AudioRecord& Record() const { return *m_Record; }
    AudioPlayback& Playback() const { return *m_Playback; }

private:
    void OnCreate() override;

    void OnRegistrationRPC();
    void OnRecordBlock(const uint8_t* bytes, int32_t length);

    Engine::Ref<AudioRecord> m_Record;
    Engine::Ref<AudioPlayback> m_Playback;
};

} // namespace Drovik::Voice
