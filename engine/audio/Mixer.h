#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/PushStream.h"
#include "engine/base/Error.h"

namespace Drovik::Engine {

/// Once a frame, gives the device's voices to the loudest sources.
class Mixer final : public Trackable {
public:
    static Mixer& Get();

    Mixer();

    void Open(AudioDevice::Kind kind);
    AudioDevice* Device() { return m_Device ? &*m_Device : nullptr; }
    /// A device was asked for and couldn't be had.
    bool HasFailed() const { return m_HasFailed; }

    float MasterVolume = 1;
    std::vector<AudioListener*> Listeners;
    std::vector<AudioSource*> Playing;
    std::vector<PushStream*> Streams;

private:
    struct Candidate {
        AudioSource* Source = nullptr;
        Voice::Settings Settings;
    };

    void Mix();
    Candidate Hear(AudioSource& source) const;

    std::optional<AudioDevice> m_Device;
    bool m_HasFailed = false;
};

} // namespace Drovik::Engine
