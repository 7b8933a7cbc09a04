#pragma once

#include "engine/animation/AnimationMixer.h"
#include "game/players/Bone.h"
#include "game/players/abilities/Ability.h"
#include "game/players/characters/Blow.h"
#include "game/players/characters/PadKeys.h"
#include "game/players/movers/ICharacterMovement.h"

#include <ranges>

namespace Drovik {
class PedDefinition;
}

namespace Drovik::Players {

class CharacterMovement;
class Player;
class SimpleCharacterMovement;

/// An actor's body. It owns the abilities, decides which of them run, and lets those move it through its mover. Its
/// object needs an `AnimationMixer`, and the model below it.
class Character : public Engine::Component {
public:
    // In metres.
    static constexpr float DefaultRadius = 0.35f;
    static constexpr float StandingHeight = 1.8f;
    static constexpr float HeightCenterOffset = 1;

    /// With `simpleMovement` it has no mover, and is moved by script only.
    Character(const PedDefinition& modelInfo, bool simpleMovement)
        : SimpleMovement(simpleMovement), m_ModelInfo(&modelInfo) {}

    /// Gives it its abilities, its rigid body and its mover. Once.
    void Setup();
    /// Applies the mover's settings.
    void Reset();
    void SetDefaultDimensions() const;

    /// From its first frame on.
    bool Started() const { return m_Started; }
    bool IsLocal() const { return m_IsLocal; }
    bool IsRemote() const { return Player && !m_IsLocal; }
    bool IsFreezed() const;

    const PedDefinition& ModelInfo() const { return *m_ModelInfo; }
    void SetModelInfo(const PedDefinition& modelInfo) { m_ModelInfo = &modelInfo; }
    Engine::SceneObject& Model() const { return *m_Model; }
    /// Null if the model lacks it.
    Engine::SceneObject* BoneTransform(Bone bone) const { return m_BoneTransforms.at(static_cast<size_t>(bone)).Get(); }
    Engine::Rigidbody& Rigidbody() const { return *m_Rigidbody; }

    Engine::Ref<Players::Player> Player;      ///< null for a server's actor
    Engine::Ref<ICharacterMovement> Movement; ///< null with `SimpleMovement`
    const bool SimpleMovement;
    Engine::Event<> OnModelChanged;

    // Abilities

    /// A `T` that the body has; null if it has none.
    template <std::derived_from<Ability> T>
    T* GetAbility() const {
        for (const auto& ability : m_Abilities) {
            if (T* match = dynamic_cast<T*>(ability.get()))
                return match;
        }
        return nullptr;
    }

    template <class T>
    bool IsAbilityTypeActive() const {
        const T* ability = GetAbility<T>();
        return ability && ability->IsActive();
    }

    template <class T>
    bool StartAbility() {
        T* ability = GetAbility<T>();
        return ability && TryStartAbility(*ability);
    }

    /// By priority. One that stops on the way is passed over.
    auto ActiveAbilities() const { return m_Abilities | std::views::filter(&Ability::IsActive); }

    bool TryStartAbility(Ability& ability, bool ignorePriority = false, bool ignoreCanStartCheck = false);
    bool TryStopAbility(Ability& ability, bool force);
    /// For a body that is about to go.
    void StopAllAbilities();

    // Movement

    /// Each from -1 to 1.
    void SetMovementInput(float horizontal, float vertical) { m_MovementInput = {horizontal, vertical}; }
    const Vector2& MovementInput() const { return m_MovementInput; }
    bool IsMoving() const { return Math::SqrLength(MovementDirection) > 0.001f; }
    /// Whether it has a mover, and that is switched on.
    bool HasActiveMover() const { return Movement && Movement->AsComponent().IsActive(); }
    /// The heading that faces the point.
    Quaternion GetTargetRotation(const Vector3& position) const;

    Vector3 MovementDirection; ///< in the world's axes, at most 1 long
    /// Whether the animation moves and turns the body, rather than the input. The ability that started last decides.
    bool UseRootMovePosition = true, UseRootMoveRotation = false;
    /// Set in each step by the first ability that does so.
    bool IsPositionUpdated = false, IsRotationUpdated = false;
    bool IgnoreJump = false;
    bool IsClimbAvailable = false;

    // Animation

    Engine::AnimationMixer& AnimationMixer() const { return *m_AnimationMixer; }
    Engine::AnimationLayer& MainLayer() const { return *m_MainLayer; }
    Engine::AnimationLayer& UpperBodyLayer() const { return *m_UpperBodyLayer; }
    Engine::AnimationLayer& HandsLayer() const { return *m_HandsLayer; }

    const Vector3& RootMoveDeltaPosition() const { return m_RootMoveDeltaPosition; } ///< m/s
    const Quaternion& RootMoveDeltaRotation() const { return m_RootMoveDeltaRotation; }
    void OnAnimatorMove();
    void OnAnimatorIK(int layerIndex) const;

    // Keys

    uint16_t GetKeys() const { return Keys.Word(); }
    /// 1 to 3 for the first extended key that is held, which it releases; else 0.
    uint8_t GetExtendedKeys();
    /// Takes a received key word.
    void SetKeys(uint16_t keys);
    /// Releases the word's keys, and reads the live ones again. An extended key stays until it is reported.
    void ResetKeys();

    KeyStates Keys;
    KeyStates KeysDown; ///< pressed in the last received word

    // Fighting

    /// Arms the hit boxes that strike it, until `EndBlow`.
    void BeginBlow(const Blow& blow);
    void EndBlow();
    Blow* CurrentBlow() { return m_Blow ? &*m_Blow : nullptr; }

private:
    void OnCreate() override;
    void OnEnable() override { m_EndOfStepLoop = RunEndOfStepLoop(); }
    void OnDisable() override { m_EndOfStepLoop.Cancel(); }
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    /// Sets `MovementDirection` for a step.
    virtual void UpdateDirection() {}

    bool ReadBones();
    void SetupHitBoxes();
    void SetupSounds();
    void UpdateKeys();

    Engine::Task<> RunEndOfStepLoop();
    void Move();

    void SetAbilities();
    template <class... Abilities>
    void AddAbilities();
    void UpdateAbilities();
    bool MakeWayFor(Ability& starting);

    const PedDefinition* m_ModelInfo;
    bool m_IsLocal = false;
    bool m_Started = false;
    Engine::Ref<Engine::SceneObject> m_Model;
    std::array<Engine::Ref<Engine::SceneObject>, static_cast<size_t>(Bone::LastBone)> m_BoneTransforms;

    Engine::Ref<Engine::AnimationMixer> m_AnimationMixer;
    Engine::AnimationLayer *m_MainLayer = nullptr, *m_UpperBodyLayer = nullptr, *m_HandsLayer = nullptr;
    Vector3 m_RootMoveDeltaPosition;
    Quaternion m_RootMoveDeltaRotation;

    Engine::Ref<Engine::Rigidbody> m_Rigidbody;
    // `Movement` is one of these two.
    Engine::Ref<CharacterMovement> m_SweepMover;
    Engine::Ref<SimpleCharacterMovement> m_SimpleMover;
    Vector2 m_MovementInput;
    Engine::Task<> m_EndOfStepLoop;

    std::optional<Blow> m_Blow;
    std::vector<std::unique_ptr<Ability>> m_Abilities; ///< by priority
};

} // namespace Drovik::Players
