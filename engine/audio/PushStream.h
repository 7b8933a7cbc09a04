#pragma once

#include "engine/math/Vector.h"

#include <span>

namespace Drovik::Engine {

/// A sound that is fed while it plays: blocks of 16-bit mono samples queue up behind each other on an OpenAL source.
/// It is heard from where it is put, as `PushStreams::Listener` hears it. Without a sound device it takes the samples
/// in silence. Main thread only.
class PushStream {
public:
    /// `rate` is in Hz.
    explicit PushStream(int rate);
    ~PushStream();
    PushStream(const PushStream&) = delete;
    PushStream& operator=(const PushStream&) = delete;

    /// Queues the samples behind those that are still to be heard. Beyond `MaxQueued` blocks, the new one is dropped.
    void Push(std::span<const int16_t> samples);
    static constexpr int MaxQueued = 50;

    /// Goes on from where it is; does nothing while it plays.
    void Play();
    void Pause();
    /// Drops what is queued.
    void Stop();
    bool IsPlaying() const { return m_Playing; }
    /// Every sample that it has taken.
    int64_t SamplesPushed() const { return m_SamplesPushed; }

    /// A gain of its own, beneath `PushStreams::GlobalVolume`.
    float Volume() const { return m_Volume; }
    void SetVolume(float volume);

    /// `orientation` is in Euler angles, in degrees. Heard from `PushStreams::Apply` on.
    void Set3D(const Vector3& position, const Vector3& orientation, const Vector3& velocity);
    const Vector3& Position() const { return m_Position; }

private:
    friend class Mixer;
    friend void ApplyStream(PushStream& stream);

    /// Makes the source if there is a device and none yet; returns whether there is one.
    bool HasSource();
    /// Its source went with the device.
    void ForgetSource();
    /// Frees the buffers that have been heard.
    void Unqueue();

    int m_Rate;
    unsigned m_Source = 0;
    bool m_Playing = false;
    int64_t m_SamplesPushed = 0;
    float m_Volume = 1;
    Vector3 m_Position{0}, m_Orientation{0}, m_Velocity{0};
};

/// What all push streams share. Main thread only.
namespace PushStreams {

/// Throws if a sound device was asked for but couldn't be had; without one asked for, streams play in silence.
void CheckOutput();

/// 0..10000, the scale of every stream's volume; 10000, the first, leaves them as they are.
int GlobalVolume();
void SetGlobalVolume(int volume);

struct Ears {
    Vector3 Position{0};
    Vector3 Velocity{0};
    Vector3 Front = Math::Forward;
    Vector3 Top = Math::Up;
};
/// Heard from `Apply` on.
void SetListener(const Ears& ears);
const Ears& Listener();

/// Sends the listener's and every stream's place, and their volumes, to the device.
void Apply();

} // namespace PushStreams

} // namespace Drovik::Engine
