/*
 * Wraps OpenAL: a device with its context, a buffer per clip, and voices that play those buffers.
 * A voice starts on a buffer from BufferOf, takes new settings through Apply, and reports its end
 * through Time. Its calls name no device: they act on the context that the AudioDevice constructor
 * made current.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/Audio.h"
#include "engine/base/Error.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <AL/efx.h>

namespace Drovik::Engine {
namespace {

// Pairs of attribute and value, ended by 0. Stereo floats make each frame two floats, which Render
// has written straight into a Vector2.
constexpr std::array<ALCint, 7> LoopbackFormat{ALC_FORMAT_CHANNELS_SOFT,
                                               ALC_STEREO_SOFT,
                                               ALC_FORMAT_TYPE_SOFT,
                                               ALC_FLOAT_SOFT,
                                               ALC_FREQUENCY,
                                               Audio::LoopbackRate,
                                               0};

} // namespace

// A type of its own so that a throw in AudioDevice's constructor still releases what was opened:
// that skips ~AudioDevice, but not the destructors of finished members.
struct AudioDevice::Native {
    ~Native() {
        if (Context) {
            // A context must not be current when it is destroyed, and the device can be closed
            // only after its context is gone.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(Context);
        }
        if (Device)
            alcCloseDevice(Device);
    }

    ALCdevice* Device = nullptr;
    ALCcontext* Context = nullptr;
};

AudioDevice::AudioDevice(Kind kind) : m_Native(std::make_unique<Native>()), m_Kind(kind) {
    m_Native->Device = kind == Kind::Loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    if (!m_Native->Device)
        throw Error("There is no sound device");
    m_Native->Context = alcCreateContext(m_Native->Device, kind == Kind::Loopback ? LoopbackFormat.data() : nullptr);
    if (!m_Native->Context || !alcMakeContextCurrent(m_Native->Context))
        throw Error("The sound device can't be used");
    alDistanceModel(AL_NONE); // each source has a curve of its own
}

AudioDevice::~AudioDevice() {
    // This body runs before m_Native is destroyed, so the context that the buffers need is still
    // there.
    for (const auto& [clip, buffer] : m_Buffers)
        alDeleteBuffers(1, &buffer);
}

std::vector<Vector2> AudioDevice::Render(int frames) {
    if (m_Kind != Kind::Loopback)
        throw Error("Only the loopback renders on demand");
    std::vector<Vector2> output(frames);
    alcRenderSamplesSOFT(m_Native->Device, output.data(), frames);
    return output;
}

unsigned AudioDevice::BufferOf(const std::shared_ptr<const AudioClip>& clip) {
    // Ordered by owner, a key keeps its place after its clip has gone, and a new clip at the same
    // address counts as another.
    const auto [entry, isNew] = m_Buffers.try_emplace(clip);
    if (isNew) {
        const std::span samples = clip->Samples();
        alGenBuffers(1, &entry->second);
        alBufferData(entry->second, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size_bytes()),
                     clip->SampleRate());
    }
    return entry->second;
}

void AudioDevice::FreeUnusedBuffers() {
    std::erase_if(m_Buffers, [](const auto& entry) {
        if (entry.first.expired())
            alDeleteBuffers(1, &entry.second);
        return entry.first.expired();
    });
}

Voice::Voice(unsigned buffer, double time, const Settings& settings) {
    alGenSources(1, &m_Source);
    alSourcei(m_Source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(m_Source, AL_SEC_OFFSET, static_cast<float>(time));
    // Set before playing, so that the first samples mixed already have the right gain and place.
    Apply(settings);
    alSourcePlay(m_Source);
}

Voice::~Voice() {
    alDeleteSources(1, &m_Source);
    if (m_Filter)
        alDeleteFilters(1, &m_Filter);
}

void Voice::Apply(const Settings& settings) {
    // OpenAL's listener stays at the origin and looks along -z; a sound sits a metre from it, as wide as its spread.
    const Vector3& direction = settings.Direction;
    alSource3f(m_Source, AL_POSITION, direction.x, direction.y, -direction.z);
    // A spread of 60 degrees gives sin 30° = 0.5; 180 gives 1, a radius that reaches the listener.
    alSourcef(m_Source, AL_SOURCE_RADIUS, std::sin(Math::Clamp(settings.Spread, 0, 180) / 2 * Math::Deg2Rad));
    alSourcef(m_Source, AL_GAIN, settings.Gain);
    alSourcef(m_Source, AL_PITCH, settings.Pitch);
    alSourcei(m_Source, AL_LOOPING, settings.Loop);
    // A filter once made keeps being updated, so that a HighGain back at 1 opens it again.
    if (settings.HighGain < 1 || m_Filter) {
        if (!m_Filter) {
            alGenFilters(1, &m_Filter);
            alFilteri(m_Filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        }
        alFilterf(m_Filter, AL_LOWPASS_GAINHF, std::clamp(settings.HighGain, 0.f, 1.f));
        alSourcei(m_Source, AL_DIRECT_FILTER, static_cast<ALint>(m_Filter)); // a copy: set again on each change
    }
}

std::optional<double> Voice::Time() const {
    ALfloat seconds = 0;
    ALint state = AL_STOPPED;
    // The offset is read first: if the sound ends between the two calls, the state says so and the
    // offset is dropped.
    alGetSourcef(m_Source, AL_SEC_OFFSET, &seconds);
    alGetSourcei(m_Source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING ? std::optional<double>(seconds) : std::nullopt;
}

} // namespace Drovik::Engine
