/*
 * Forwards the sound calls to the mixer that Mixer::Get returns, where the device, master volume
 * and listeners are kept.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/Mixer.h"

namespace Drovik::Engine {

void Audio::OpenDevice() {
    Mixer::Get().Open(AudioDevice::Kind::System);
}

void Audio::OpenLoopback() {
    Mixer::Get().Open(AudioDevice::Kind::Loopback);
}

std::vector<Vector2> Audio::Render(int frames) {
    if (!Mixer::Get().Device())
        throw Error("The loopback isn't open");
    return Mixer::Get().Device()->Render(frames);
}

float Audio::MasterVolume() {
    return Mixer::Get().MasterVolume;
}

void Audio::SetMasterVolume(float volume) {
    // NaN fails the comparison and so gives 0.
    Mixer::Get().MasterVolume = volume > 0 ? std::min(volume, 1.f) : 0;
}

void AudioListener::OnEnable() {
    // Added at the end and erased without reordering, so that the list stays in the order of
    // enabling.
    Mixer::Get().Listeners.push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Mixer::Get().Listeners, this);
}

} // namespace Drovik::Engine
