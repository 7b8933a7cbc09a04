/*
 * Carries the part of an ability's life that its subclasses share: switching on and off, the
 * buttons for that, and the movement of the body. StartAbility and StopAbility pass the request to
 * the body, while Activate and Deactivate change the state and then call the subclass's hook. Move
 * applies drag, position, rotation and gravity; flags on the body, shared by its abilities, settle
 * which of them may move or turn it.
 */
#include "game/players/abilities/Ability.h"

#include "engine/async/Time.h"
#include "game/data/animations/AnimationGroup.h"
#include "game/players/abilities/Death.h"
#include "game/players/abilities/Drive.h"
#include "game/players/characters/Character.h"

namespace Drovik::Players {

Engine::SceneObject& Ability::Object() const {
    return Body().Object();
}

ICharacterMovement& Ability::Mover() const {
    return *Body().Movement;
}

Engine::SharedAnimationState Ability::Play(Engine::SharedClip clip, float fadeSeconds) const {
    return Body().MainLayer().Play(std::move(clip), fadeSeconds);
}

Engine::SharedClip Ability::LoadClip(std::string_view name) {
    return Engine::Asset<Engine::AnimationClip>::Load(AnimationGroup::ClipAddress(name)).Complete().Share();
}

bool Ability::IsBodyTaken() const {
    return Body().IsAbilityTypeActive<Death>() || Body().IsAbilityTypeActive<Drive>();
}

void Ability::Initialize(Character& character, int index) {
    m_Character = &character;
    m_Index = index;
    ApplyDefaults();
    ListenToButtons();
}

// An empty root-motion default falls back to the body's present value, so that flag stays as the
// previous ability left it. The three input and gravity flags are overwritten at each call.
void Ability::ApplyDefaults() {
    Body().UseRootMovePosition = m_Defaults.UseRootMovePosition.value_or(Body().UseRootMovePosition);
    Body().UseRootMoveRotation = m_Defaults.UseRootMoveRotation.value_or(Body().UseRootMoveRotation);
    m_UseGravity = m_Defaults.UseGravity;
    m_UsePositionInput = m_Defaults.UsePositionInput;
    m_UseRotationInput = m_Defaults.UseRotationInput;
}

/// To those that start it or those that stop it, never both: so one button can do both in turn.
void Ability::ListenToButtons() {
    m_Buttons.reset();
    if (!Body().IsLocal() || (m_IsActive ? StopType() : StartType()) != AbilityStartType::ButtonDown)
        return;
    const Listener& listener = m_Buttons.emplace();
    for (const auto& action : m_IsActive ? StopInputRegistration() : StartInputRegistration())
        action->Performed.Subscribe(listener, [this] { m_IsActive ? StopAbility() : StartAbility(); });
}

// The flag is cleared before the forced stop, so hooks that run during the stop already see a
// disabled ability.
void Ability::SetEnabled(bool enabled) {
    m_Enabled = enabled;
    if (!enabled)
        StopAbility(true);
}

bool Ability::StartAbility() {
    return Body().TryStartAbility(*this);
}

bool Ability::StopAbility(bool force) {
    return Body().TryStopAbility(*this, force);
}

// The order matters: ListenToButtons picks the stop buttons by m_IsActive, and AbilityStarted
// comes last so that a subclass can still change the flags that ApplyDefaults has just set.
void Ability::Activate() {
    m_IsActive = true;
    ApplyDefaults();
    ListenToButtons();
    AbilityStarted();
}

void Ability::Deactivate(bool force) {
    m_IsActive = false;
    if (Body().IsActive())
        ListenToButtons();
    AbilityStopped(force);
}

// With an active mover the root motion goes through UpdatePosition and UpdateRotation instead;
// adding it here as well would apply it twice.
void Ability::Update() {
    if (Body().HasActiveMover())
        return;
    const Engine::AnimationMixer& mixer = Body().AnimationMixer();
    if (Body().UseRootMovePosition)
        Object().SetPosition(Object().Position() + mixer.DeltaPosition());
    if (Body().UseRootMoveRotation)
        Object().SetRotation(Object().Rotation() * mixer.DeltaRotation());
}

void Ability::Move(float deltaTime) {
    Character& body = Body();
    // On the ground a step of 0.02 s takes 10 * 0.02 = 0.2 of the velocity, so 5 m/s becomes 4
    // m/s. In the air the drag is 0.
    if (body.IsLocal())
        Mover().SetVelocity(Mover().Velocity() * (1 - GetDragForce() * deltaTime));
    // The exchange claims the step: the first ability to get here finds false and moves the body,
    // later ones find true. An ability that may not move the body leaves the flag alone, because
    // the test before it fails first.
    if (m_Defaults.IsUpdatePosition && !std::exchange(body.IsPositionUpdated, true))
        UpdatePosition(deltaTime);
    if (m_Defaults.IsUpdateRotation && !std::exchange(body.IsRotationUpdated, true))
        UpdateRotation(deltaTime);
    if (m_UseGravity)
        ApplyGravity();
}

// Root motion wins over input. Input pushes along the body's own forward, whatever its direction,
// and UpdateRotation does the steering; a direction of length 0.5 gives 2.5 m/s.
void Ability::UpdatePosition(float) {
    if (Body().UseRootMovePosition)
        Mover().AddOneUpdateForce(Mover().ConstrainVectorToPlane(Body().RootMoveDeltaPosition()));
    else if (m_UsePositionInput && Body().IsLocal())
        Mover().AddOneUpdateForce(Object().Forward() * Math::Length(Body().MovementDirection) * MoveSpeed);
}

void Ability::UpdateRotation(float deltaTime) {
    if (Body().UseRootMoveRotation)
        Mover().SetRotation(Mover().Rotation() * Body().RootMoveDeltaRotation());
    else if (m_UseRotationInput && Body().IsLocal())
        Mover().RotateTowards(Body().MovementDirection, deltaTime * RotationSpeed);
}

void Ability::ApplyGravity() {
    Mover().SetVelocity(Mover().Velocity() + Engine::Physics::Gravity * Engine::Time::DeltaTime());
}

float Ability::GetDragForce() const {
    constexpr float DragForceOnGround = 10;
    return Mover().IsOnGround() ? DragForceOnGround : 0;
}

} // namespace Drovik::Players
