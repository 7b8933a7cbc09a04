#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Error.h"

namespace Drovik::Engine {

/// Once a frame, gives the device's voices to the loudest sources.
class Mixer final : public Trackable {
public:
    static Mixer& Get();

    Mixer();

    void Open(AudioDevice::Kind kind);
    AudioDevice* Device() { return m_Device ? &*m_Device : nullptr; }

    float MasterVolume = 1;
    std::vector<AudioListener*> Listeners;
    std::vector<AudioSource*> Playing;

private:
    struct Candidate {
        AudioSource* Source = nullptr;
        Voice::Settings Settings;
    };

    void Mix();
    Candidate Hear(AudioSource& source) const;

    std::optional<AudioDevice> m_Device;
};

} // namespace Drovik::Engine
