/*
 * Creates sound sources with a shared falloff curve, and plays single clips on objects of their
 * own that are removed after the clip's length.
 */
#include "game/presentation/AudioManager.h"

#include "game/services/DelayedDestroy.h"

namespace Drovik::AudioManager {
namespace {

/// Drops steeply at first, then tails off. `near` is where it begins to, as a fraction of the whole distance.
Curve Rolloff(float near) {
    // For `near` 0.2 the knee is at 0.4 with volume 0.35. The lines on either side of it have
    // slopes of -3.25 and about -0.58, and the weight blends them to about -1.88. `near` must be
    // below 1, or the knee falls on it and the first slope divides by zero.
    constexpr float KneePlace = 0.25f, KneeVolume = 0.35f, TailWeight = (1 + 0.025f) / 2;
    const float knee = near + (1 - near) * KneePlace;
    const float slope = Math::Lerp((KneeVolume - 1) / (knee - near), -KneeVolume / (1 - knee), TailWeight);
    return Curve({{near, 1}, {knee, KneeVolume, slope, slope}, {1, 0}});
}

} // namespace

Engine::AudioSource& CreateAudioSource(Engine::SceneObject& object, float minDistance, float maxDistance) {
    auto& source = object.Add<Engine::AudioSource>();
    source.Spread = 30;
    source.MaxDistance = maxDistance;
    source.Rolloff = Rolloff(minDistance / maxDistance);
    return source;
}

void PlaySound(std::shared_ptr<const Engine::AudioClip> clip, const Vector3& position, const Vector3& direction,
               float volume, float minDistance, float maxDistance, Engine::SceneObject* parent) {
    if (!clip)
        return;
    auto& object = Engine::SceneObject::Create(clip->Name(), parent);
    object.SetPose(position, Math::LookRotation(direction));
    object.Add<DelayedDestroy>(clip->Length());
    Engine::AudioSource& source = CreateAudioSource(object, minDistance, maxDistance);
    // Moved last, since the name and the length are read from the clip above.
    source.SetClip(std::move(clip));
    source.Volume = volume;
    source.Play();
}

} // namespace Drovik::AudioManager
