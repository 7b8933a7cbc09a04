/*
 * Keeps a playback stream per player id and passes Opus packets to it. `Initialize` has to find a
 * sound output first: the frequency it stores is what lets `CreateStream` work, and without
 * streams the packets have nowhere to go. The first stream enables the component and the removal
 * of the last one disables it. In between, `Update` sets the listener, moves the streams to their
 * players and applies the result last.
 */
#include "game/voice/AudioPlayback.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Game.h"
#include "game/players/PlayersPool.h"
#include "game/presentation/camera/MainCamera.h"

namespace Drovik::Voice {
namespace {

/// The server's volume runs to 100; the streams' to 10000.
constexpr int64_t VolumeScale = 100;
constexpr int64_t MaxVolume = 100;

/// Null for an id that no player can have, and before there are players.
Players::Player* PlayerOf(int32_t id) {
    // The range is checked before the cast, since 65536 would wrap to 0 and find another player.
    const bool valid = id >= 0 && id <= UINT16_MAX && Players::PlayersPool::FindLocalPlayer();
    return valid ? Players::PlayersPool::Get(static_cast<uint16_t>(id)) : nullptr;
}

} // namespace

void AudioPlayback::Initialize(int32_t frequency, int32_t frameSize) {
    try {
        Engine::PushStreams::CheckOutput();
    } catch (const Error& error) {
        Log::Error("OpenAL: Failed to initialize playback");
        Log::Info("{}", error.what());
        return;
    }
    // Reached only with a working output, so after a failure `IsInitialized` stays false and
    // `CreateStream` returns early.
    m_Frequency = frequency;
    m_FrameSize = std::max(frameSize, 0);
    m_DecodingBuffer.resize(static_cast<size_t>(m_FrameSize));
}

void AudioPlayback::CreateStream(int32_t id) {
    if (!IsInitialized())
        return;
    if (m_Streams.contains(id))
        throw Error("Player {} has a voice stream already", id);
    if (m_Streams.size() >= MaxStreams)
        throw Error("There are {} voice streams already", MaxStreams);
    m_Streams.emplace(id, std::make_unique<AudioPlaybackStream>(m_Frequency));
    SetEnabled(true);
}

void AudioPlayback::PutStreamData(int32_t id, std::span<const uint8_t> packet) {
    if (AudioPlaybackStream* stream = Stream(id))
        stream->PutData(packet, m_DecodingBuffer);
}

void AudioPlayback::DeleteStream(int32_t id) {
    const auto entry = m_Streams.find(id);
    if (entry == m_Streams.end())
        return;
    entry->second->Stop();
    m_Streams.erase(entry);
    if (m_Streams.empty())
        SetEnabled(false);
}

void AudioPlayback::SetVolume(int32_t volume) {
    // Clamped before it is scaled: 150 becomes 100 and then 10000, and a negative volume becomes
    // 0.
    Engine::PushStreams::SetGlobalVolume(static_cast<int>(std::clamp<int64_t>(volume, 0, MaxVolume) * VolumeScale));
}

AudioPlaybackStream* AudioPlayback::Stream(int32_t id) const {
    const auto entry = m_Streams.find(id);
    return entry == m_Streams.end() ? nullptr : entry->second.get();
}

void AudioPlayback::Update() {
    const MainCamera& camera = Game::MainCamera();
    const Engine::SceneObject& view = camera.Object();
    Engine::PushStreams::SetListener({.Position = camera.TargetPosition(), .Front = view.Forward(), .Top = view.Up()});
    for (const auto& [id, stream] : m_Streams) {
        // A stream whose player isn't found is not moved in this frame, but it stays in the map
        // and still takes packets.
        if (const Players::Player* player = PlayerOf(id))
            stream->Update(*player);
    }
    Engine::PushStreams::Apply();
}

} // namespace Drovik::Voice
