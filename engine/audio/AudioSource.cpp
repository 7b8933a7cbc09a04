/*
 * Tracks what a source plays and how far it has got. Play enters the source in the mixer's Playing
 * list and Stop takes it out, both keeping m_IsPlaying in step with that list. KeepTime moves the
 * time on, with or without a voice, and loops or ends the sound.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Mixer.h"

namespace Drovik::Engine {
namespace {

constexpr float MaxPitch = 10;

/// NaN counts as 0.
float UpTo(float value, float limit) {
    return value > 0 ? std::min(value, limit) : 0;
}

} // namespace

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == m_Clip)
        return;
    Stop();
    m_Clip = std::move(clip);
}

void AudioSource::Play() {
    // Also leaves the list, so that a second Play doesn't enter the source twice.
    Stop();
    if (!m_Clip || !IsActive())
        return;
    m_Time = 0;
    m_IsPlaying = m_IsNew = true;
    Mixer::Get().Playing.push_back(this);
}

void AudioSource::Stop() {
    m_Voice.reset();
    if (std::exchange(m_IsPlaying, false))
        std::erase(Mixer::Get().Playing, this);
}

float AudioSource::Speed() const {
    return UpTo(Pitch, MaxPitch) * GroupEffect().Pitch;
}

AudioMixerGroup::Effect AudioSource::GroupEffect() const {
    return OutputAudioMixerGroup ? OutputAudioMixerGroup->Total() : AudioMixerGroup::Effect();
}

float AudioSource::LoudnessAt(float distance) const {
    const float fraction = distance < MaxDistance ? distance / MaxDistance : 1;
    return Speed() > 0 ? UpTo(Volume, 1) * UpTo(Rolloff.Evaluate(fraction), 1) * GroupEffect().Volume : 0;
}

// Can take the source off the Playing list, so a caller walking that list must allow for it.
void AudioSource::KeepTime(float seconds) {
    // The first call after Play adds nothing, so the sound begins at 0.
    if (std::exchange(m_IsNew, false))
        return;
    // A voice goes by the device's clock, so that its end isn't cut off.
    m_Time = m_Voice ? m_Voice->Time().value_or(m_Clip->Length()) : m_Time + seconds * Speed();
    if (m_Time < m_Clip->Length())
        return;
    m_Voice.reset();
    // With a clip of 2 s, a time of 2.25 s goes on from 0.25 s.
    if (Loop)
        m_Time = std::fmod(m_Time, m_Clip->Length());
    else
        Stop();
}

} // namespace Drovik::Engine
