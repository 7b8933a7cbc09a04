#pragma once

#include "engine/assets/Asset.h"
#include "engine/audio/AudioSource.h"
#include "game/players/movers/CharacterMovement.h"

namespace Drovik::Players {

/// On a toe of the local player: sounds when the foot comes down on the ground.
class FootstepSound final : public Engine::Component {
public:
    explicit FootstepSound(std::string_view address) : m_AudioClip(decltype(m_AudioClip)::Load(address)) {}

    /// What the foot stands on; null while it is lifted.
    Engine::Collider* GroundCollider() const { return m_GroundCollider.Get(); }

private:
    void OnCreate() override;
    void OnTriggerEnter(Engine::Collider& other);
    void OnTriggerExit(Engine::Collider& other);

    Engine::Asset<Engine::AudioClip> m_AudioClip;
    Engine::Ref<Engine::AudioSource> m_AudioSource;
    Engine::Ref<CharacterMovement> m_CharacterMovement;
    Engine::Ref<Engine::Collider> m_GroundCollider;
};

} // namespace Drovik::Players
