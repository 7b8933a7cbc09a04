/*
 * Feeds blocks of samples into an OpenAL source's queue and places that source relative to one
 * shared listener. A stream is registered with the mixer for its whole life but makes its source
 * late, when a Push or Play first finds a device open, so it can be used before there is a device
 * and after one is replaced. The setters only store values; ApplyStream converts them and sends
 * them, either when a source is made or when PushStreams::Apply walks the streams.
 */
#include "engine/audio/PushStream.h"

#include "engine/audio/Mixer.h"
#include "engine/math/Rotation.h"
#include "engine/scene/SceneLocal.h"

#include <AL/al.h>

namespace Drovik::Engine {
namespace {

constexpr int FullVolume = 10'000;
/// Metres within which a stream is heard at its full volume; beyond, it falls with the distance.
constexpr float ReferenceDistance = 5;

struct Shared {
    int Volume = FullVolume;
    PushStreams::Ears Ears;
};

SceneLocal<Shared> s_Shared;

ALint SourceInt(unsigned source, ALenum what) {
    ALint value = 0;
    alGetSourcei(source, what, &value);
    return value;
}

} // namespace

PushStream::PushStream(int rate) : m_Rate(rate) {
    Mixer::Get().Streams.push_back(this);
}

PushStream::~PushStream() {
    std::erase(Mixer::Get().Streams, this);
    if (!m_Source)
        return;
    // Stopping a playing or paused source marks its whole queue as processed, which is what lets
    // Unqueue free the buffers that were never heard.
    alSourceStop(m_Source);
    Unqueue();
    alDeleteSources(1, &m_Source);
}

void PushStream::Push(std::span<const int16_t> samples) {
    // Counted before the checks below, so blocks that are dropped or arrive without a device count
    // as well.
    m_SamplesPushed += static_cast<int64_t>(samples.size());
    if (samples.empty() || !HasSource())
        return;
    // Heard buffers still count as queued until they are removed. With 50 queued and 3 of them
    // heard, this leaves 47 and the new block fits.
    Unqueue();
    if (SourceInt(m_Source, AL_BUFFERS_QUEUED) >= MaxQueued)
        return;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size_bytes()), m_Rate);
    alSourceQueueBuffers(m_Source, 1, &buffer);
    if (m_Playing && SourceInt(m_Source, AL_SOURCE_STATE) != AL_PLAYING)
        alSourcePlay(m_Source); // it ran dry
}

void PushStream::Play() {
    // Remembered even without a source, so that a later Push starts the sound once there is one.
    m_Playing = true;
    if (HasSource() && SourceInt(m_Source, AL_SOURCE_STATE) != AL_PLAYING)
        alSourcePlay(m_Source);
}

void PushStream::Pause() {
    m_Playing = false;
    if (m_Source)
        alSourcePause(m_Source);
}

void PushStream::Stop() {
    m_Playing = false;
    if (!m_Source)
        return;
    alSourceStop(m_Source);
    Unqueue();
}

void PushStream::SetVolume(float volume) {
    // NaN and infinity become 0, and so do negative values. There is no upper limit, so 2 doubles
    // the gain.
    m_Volume = std::isfinite(volume) ? std::max(volume, 0.f) : 0;
}

void PushStream::Set3D(const Vector3& position, const Vector3& orientation, const Vector3& velocity) {
    // All three are taken or none, so one bad vector leaves the previous placement whole.
    if (Math::IsFinite(position) && Math::IsFinite(orientation) && Math::IsFinite(velocity))
        std::tie(m_Position, m_Orientation, m_Velocity) = std::tie(position, orientation, velocity);
}

bool PushStream::HasSource() {
    if (!m_Source && Mixer::Get().Device()) {
        // Clears any earlier error, so that the check below speaks only of alGenSources. After a
        // failure m_Source is 0 again and the next call retries.
        alGetError();
        alGenSources(1, &m_Source);
        if (alGetError() != AL_NO_ERROR)
            m_Source = 0; // all of the device's sources are taken
        else
            ApplyStream(*this);
    }
    return m_Source != 0;
}

void PushStream::ForgetSource() {
    m_Source = 0;
}

void PushStream::Unqueue() {
    for (ALint heard = SourceInt(m_Source, AL_BUFFERS_PROCESSED); heard > 0; --heard) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_Source, 1, &buffer);
        alDeleteBuffers(1, &buffer);
    }
}

void ApplyStream(PushStream& stream) {
    if (!stream.m_Source)
        return;
    const PushStreams::Ears& ears = s_Shared->Ears;
    // The listener's own axes: a Top of (0, 1, 0) and a Front of (0, 0, 1) give a right of (1, 0,
    // 0). The dot products below measure a world vector along each of them.
    const Vector3 right = Math::Normalize(Math::Cross(ears.Top, ears.Front));
    const Vector3 up = Math::Normalize(ears.Top), front = Math::Normalize(ears.Front);
    const auto heard = [&](const Vector3& v) {
        return Vector3(Math::Dot(v, right), Math::Dot(v, up), Math::Dot(v, front));
    };
    const Vector3 offset = heard(stream.m_Position - ears.Position);
    const Vector3 velocity = heard(stream.m_Velocity - ears.Velocity);
    const Vector3 facing = heard(Math::Euler(stream.m_Orientation) * Math::Forward);
    if (!Math::IsFinite(offset) || !Math::IsFinite(velocity) || !Math::IsFinite(facing))
        return; // the listener has no frame

    // OpenAL's listener stays at the origin and looks along -z, as it does for the mixer's voices.
    const unsigned source = stream.m_Source;
    alSource3f(source, AL_POSITION, offset.x, offset.y, -offset.z);
    alSource3f(source, AL_VELOCITY, velocity.x, velocity.y, -velocity.z);
    alSource3f(source, AL_DIRECTION, facing.x, facing.y, -facing.z);
    const float distance = Math::Length(offset);
    // At volume 1, global volume 5000 and master volume 1, a stream 10 metres away gets 0.5 * 5 /
    // 10 = 0.25. At 2 metres the ratio is capped at 1, which gives 0.5. MinLength keeps a distance
    // of 0 from dividing by zero.
    const float gain = stream.m_Volume * static_cast<float>(s_Shared->Volume) / FullVolume * Mixer::Get().MasterVolume *
                       std::min(1.f, ReferenceDistance / std::max(distance, Math::MinLength));
    alSourcef(source, AL_MAX_GAIN, std::max(gain, 1.f)); // a volume may raise it above what was pushed
    alSourcef(source, AL_GAIN, gain);
}

namespace PushStreams {

void CheckOutput() {
    if (Mixer::Get().HasFailed())
        throw Error("There is no sound device");
}

int GlobalVolume() {
    return s_Shared->Volume;
}

void SetGlobalVolume(int volume) {
    s_Shared->Volume = std::clamp(volume, 0, FullVolume);
}

void SetListener(const Ears& ears) {
    // One value that isn't finite rejects the whole listener, and the last good one stays.
    if (Math::IsFinite(ears.Position) && Math::IsFinite(ears.Velocity) && Math::IsFinite(ears.Front) &&
        Math::IsFinite(ears.Top))
        s_Shared->Ears = ears;
}

const Ears& Listener() {
    return s_Shared->Ears;
}

void Apply() {
    for (PushStream* stream : Mixer::Get().Streams)
        ApplyStream(*stream);
}

} // namespace PushStreams

} // namespace Drovik::Engine
