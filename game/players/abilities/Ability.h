#pragma once

#include "engine/animation/AnimationLayer.h"
#include "engine/input/InputAction.h"
#include "game/players/movers/ICharacterMovement.h"

namespace Drovik::Players {

class Character;
class Ability;

/// Whether it is of one of these kinds.
template <class... Kinds>
bool IsAnyOf(const Ability& ability) {
    return (dynamic_cast<const Kinds*>(&ability) || ...);
}

/// One thing that a body can do. Its `Character` owns it, and starts and stops it by priority: of those that aren't
/// concurrent only one runs at a time. It outlives the events of the clips that it plays.
class Ability : public Engine::TaskOwner {
public:
    enum class AbilityStartType {
        Automatic, ///< tried in each frame
        Manual,
        ButtonDown ///< for the local player; manual for others
    };
    using AbilityStopType = AbilityStartType;

    /// What a kind of ability is like. It holds anew at each start.
    struct Defaults {
        AbilityStartType Start = AbilityStartType::Automatic;
        AbilityStopType Stop = AbilityStopType::Manual;
        bool IsConcurrent = false;
        bool IsUpdatePosition = true, IsUpdateRotation = true; ///< whether it may move and turn the body
        /// Written to the body's flags of these names, unless empty.
        std::optional<bool> UseRootMovePosition, UseRootMoveRotation;
        bool UseGravity = true;
        bool UsePositionInput = true, UseRotationInput = true;
    };

    virtual ~Ability() = default;

    /// 0 is the highest priority.
    int Index() const { return m_Index; }
    bool IsActive() const { return m_IsActive; }
    bool IsConcurrent() const { return m_Defaults.IsConcurrent; }
    AbilityStartType StartType() const { return m_Defaults.Start; }
    AbilityStopType StopType() const { return m_Defaults.Stop; }

    bool Enabled() const { return m_Enabled; }
    /// A disabled ability stops, and doesn't start.
    void SetEnabled(bool enabled);

    /// Both ask the body, and return whether it happened.
    bool StartAbility();
    bool StopAbility(bool force = false);

protected:
    using InputActions = std::vector<Engine::Ref<Engine::InputAction>>;

    static constexpr float FadeTime = 0.25f;    ///< seconds; the usual cross-fade
    static constexpr float RotationSpeed = 360; ///< degrees a second
    static constexpr float MoveSpeed = 5;       ///< m/s at full input, without root motion

    explicit Ability(const Defaults& defaults) : m_Defaults(defaults) {}

    Character& Body() const { return *m_Character; }
    Engine::SceneObject& Object() const;
    /// Throws for a body that has none.
    ICharacterMovement& Mover() const;
    Engine::SharedAnimationState Play(Engine::SharedClip clip, float fadeSeconds = FadeTime) const;
    /// A common clip, such as "ped/walk". Stalls until it is loaded; null if that fails.
    static Engine::SharedClip LoadClip(std::string_view name);
    /// Whether it dies or drives: a concurrent ability that would stop everything else mustn't start then.
    bool IsBodyTaken() const;

    // While it runs. In a step only the first ability that may do so moves the body, and likewise turns it.

    /// Lets the animation move a body whose mover is off.
    virtual void Update();
    /// By the animation or the input.
    virtual void UpdatePosition(float deltaTime);
    virtual void UpdateRotation(float deltaTime);
    virtual void ApplyGravity();
    /// The share of its speed that the local player loses in a second.
    virtual float GetDragForce() const;

    bool m_UseGravity = true, m_UsePositionInput = true, m_UseRotationInput = true;

private:
    friend class Character;

    /// Once, when the body starts.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnAnimatorIK(int /*layerIndex*/) {}

    // A start, in order
    virtual bool CanStartAbility() { return true; }
    virtual bool ShouldBlockAbilityStart(const Ability& /*starting*/) const { return false; }
    virtual bool ShouldStopActiveAbility(const Ability& /*active*/) const { return false; }
    virtual bool AbilityWillStart() { return true; }
    virtual void AbilityStarted() {}

    // A stop, in order
    virtual void WillTryStopAbility() {}
    virtual bool CanStopAbility() const { return true; }
    virtual bool CanForceStopAbility() const { return true; }
    virtual void AbilityStopped(bool /*force*/) {}

    /// The buttons of `ButtonDown`.
    virtual InputActions StartInputRegistration() const { return {}; }
    virtual InputActions StopInputRegistration() const { return {}; }

    void Initialize(Character& character, int index);
    void Activate();
    void Deactivate(bool force);
    void Move(float deltaTime);
    void ApplyDefaults();
    void ListenToButtons();

    struct Listener final : Engine::Trackable {};

    const Defaults m_Defaults;
    Character* m_Character = nullptr;
    int m_Index = -1;
    bool m_IsActive = false;
    bool m_Enabled = true;
    std::optional<Listener> m_Buttons; ///< owns the subscriptions, apart from any that a subclass makes
};

} // namespace Drovik::Players
