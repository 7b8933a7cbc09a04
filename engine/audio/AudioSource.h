#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"

namespace Drovik::Engine {

class Voice;

/// A sound that comes from its object. What is set here is heard from the end of the frame. It takes one of the
/// device's voices only while it is loud enough, and keeps time without one.
class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return m_Clip; }
    /// Stops it. Give it `Asset<AudioClip>::Share()`, which keeps the clip loaded.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    /// From the start. Does nothing without a clip, or if it isn't active; disabling it stops it.
    void Play();
    void Stop();
    bool IsPlaying() const { return m_IsPlaying; }

    float Volume = 1; ///< 0..1
    float Pitch = 1;  ///< the speed of playing; 0 holds it
    bool Loop = false;
    float MaxDistance = 500;
    /// The loudness over the distance as a fraction of `MaxDistance`.
    Curve Rolloff = Curve::Linear({{0, 1}, {1, 0}});
    /// The angle that the sound seems to cover, 0..180 degrees.
    float Spread = 0;
    /// Null plays straight into the master.
    std::shared_ptr<AudioMixerGroup> OutputAudioMixerGroup;

private:
    friend class Mixer;

    void OnDisable() override { Stop(); }

    float Speed() const;
    AudioMixerGroup::Effect GroupEffect() const;
    float LoudnessAt(float distance) const;
    void KeepTime(float seconds);

    std::shared_ptr<const AudioClip> m_Clip;
    std::unique_ptr<Voice> m_Voice;
    double m_Time = 0; ///< seconds into the clip
    bool m_IsPlaying = false;
    bool m_IsNew = false; ///< the time up to the next mix passed before it began
};

} // namespace Drovik::Engine
