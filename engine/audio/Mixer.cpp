/*
 * Once in each Present phase, ranks the playing sources by how loudly the current listener would
 * hear them, gives voices to the front of that ranking and only keeps time for the rest. Sources,
 * listeners and push streams meet in the public lists of one scene-local mixer.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/AudioLowPassFilter.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneLocal.h"

namespace Drovik::Engine {
namespace {

constexpr size_t MaxVoices = 64;
constexpr float Inaudible = 0.001f;

SceneLocal<Mixer> s_Mixer;

} // namespace

Mixer& Mixer::Get() {
    return *s_Mixer;
}

Mixer::Mixer() {
    Scene::Current().On(Phase::Present).Subscribe(*this, &Mixer::Mix);
}

void Mixer::Open(AudioDevice::Kind kind) {
    for (AudioSource* source : Playing)
        source->m_Voice.reset();
    for (PushStream* stream : Streams)
        stream->ForgetSource(); // they go with the context
    m_HasFailed = false;
    try {
        // emplace destroys the old device before it builds the new one, so the voices must be gone
        // by now. If building throws, m_Device stays empty and Mix stops after keeping time.
        m_Device.emplace(kind);
    } catch (const Error& error) {
        m_HasFailed = true;
        Log::Warning("{}; going on without sound", error.what());
    }
}

void Mixer::Mix() {
    // The copy keeps this loop valid if KeepTime changes Playing.
    for (AudioSource* source : std::vector(Playing))
        source->KeepTime(Time::UnscaledDeltaTime());
    if (!m_Device)
        return;

    std::vector<Candidate> candidates;
    for (AudioSource* source : Playing)
        candidates.push_back(Hear(*source));
    // Stable, so that sources of equal loudness don't take turns.
    std::ranges::stable_sort(candidates, std::greater(), [](const Candidate& each) { return each.Settings.Gain; });

    for (size_t rank = 0; rank < candidates.size(); ++rank) {
        const auto& [source, settings] = candidates[rank];
        // With 70 audible sources, ranks 0 to 63 hold voices and the last 6 lose theirs. A source
        // that climbs back gets a new voice that starts at m_Time.
        if (rank >= MaxVoices || settings.Gain < Inaudible)
            source->m_Voice.reset();
        else if (source->m_Voice)
            source->m_Voice->Apply(settings);
        else
            source->m_Voice = std::make_unique<Voice>(m_Device->BufferOf(source->m_Clip), source->m_Time, settings);
    }
    m_Device->FreeUnusedBuffers();
}

Mixer::Candidate Mixer::Hear(AudioSource& source) const {
    if (Listeners.empty())
        return {&source, {.Gain = 0}};
    const SceneObject& ears = Listeners.back()->Object();
    const Vector3 offset = ears.InverseTransformDirection(source.Object().Position() - ears.Position());
    const float gain = source.LoudnessAt(Math::Length(offset)) * MasterVolume;
    const auto* filter = source.Object().Get<AudioLowPassFilter>();
    const float highGain = (filter && filter->IsActive() ? filter->HighGain() : 1) * source.GroupEffect().HighGain;
    return {&source, {Math::Normalize(offset), gain, source.Speed(), source.Spread, source.Loop, highGain}};
}

} // namespace Drovik::Engine
