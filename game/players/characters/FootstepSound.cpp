/*
 * Plays a footstep through a small trigger capsule that watches the ground layers. Entering a
 * ground collider while the character is grounded stores that collider and starts the clip, and
 * leaving it clears it again. The stored collider is the only state between the two callbacks, and
 * while it is set no other contact makes a sound.
 */
#include "game/players/characters/FootstepSound.h"

#include "game/core/LayerManager.h"
#include "game/presentation/AudioManager.h"
#include "game/services/Utils.h"

namespace Drovik::Players {
namespace {

constexpr Engine::LayerMask Ground =
    Engine::MaskOf(LayerManager::Default, LayerManager::Vehicle, LayerManager::VehicleMesh);

} // namespace

void FootstepSound::OnCreate() {
    constexpr float MinDistance = 1, MaxDistance = 25, Radius = 0.05f, Length = 0.3f;
    constexpr int AlongX = 0;
    m_CharacterMovement = Object().GetInParents<CharacterMovement>();
    m_AudioSource = AudioManager::CreateAudioSource(Object(), MinDistance, MaxDistance);
    m_AudioSource->Volume = 0.4f;

    Object().SetLayer(LayerManager::HitBox); // it meets every kind of ground, and is in nobody's way
    auto& sole = Object().Add<Engine::CapsuleCollider>(Radius, Length, Vector3(0.02f, 0.02f, 0), AlongX);
    sole.SetTrigger(true);
    sole.WatchedLayers = Ground;
    sole.OnTriggerEnter().Subscribe(*this, &FootstepSound::OnTriggerEnter);
    sole.OnTriggerExit().Subscribe(*this, &FootstepSound::OnTriggerExit);
}

void FootstepSound::OnTriggerEnter(Engine::Collider& other) {
    // A foot that crosses from one collider onto an overlapping one stays silent, as the first is
    // still held.
    if (m_GroundCollider || other.IsTrigger() || !Utils::InLayerMask(other.Object().Layer(), Ground) ||
        !m_CharacterMovement->IsGrounded())
        return;
    m_GroundCollider = other;
    m_AudioSource->SetClip(m_AudioClip.Share());
    m_AudioSource->Play();
}

void FootstepSound::OnTriggerExit(Engine::Collider& other) {
    // Leaving a collider that was passed over on entry must not lift the foot from the one it
    // stands on.
    if (m_GroundCollider.Get() == &other)
        m_GroundCollider = nullptr;
}

} // namespace Drovik::Players
