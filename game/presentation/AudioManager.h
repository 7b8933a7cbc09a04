#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/math/Vector.h"

/// Sounds that come from a place, all fading with distance in the same way.
namespace Drovik::AudioManager {

/// Full volume within `minDistance`, silent beyond `maxDistance`.
Engine::AudioSource& CreateAudioSource(Engine::SceneObject& object, float minDistance, float maxDistance);

/// Plays a clip once, moving with `parent` if there is one. A null clip plays nothing.
void PlaySound(std::shared_ptr<const Engine::AudioClip> clip, const Vector3& position, const Vector3& direction,
               float volume, float minDistance, float maxDistance, Engine::SceneObject* parent = nullptr);

} // namespace Drovik::AudioManager
