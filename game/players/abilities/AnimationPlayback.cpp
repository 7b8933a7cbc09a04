/*
 * Plays a named clip on the whole body or on the upper body alone. A start launches a task that
 * loads the clip, then stops the other abilities if the whole body is needed, and plays it. The
 * end of the clip, or the loss of its layer, decides when the ability stops.
 */
#include "game/players/abilities/AnimationPlayback.h"

#include "game/players/Player.h"
#include "game/players/abilities/Death.h"
#include "game/players/abilities/Moving.h"
#include "game/players/characters/Character.h"

namespace Drovik::Players {

bool AnimationPlayback::CanStartAbility() {
    return !Body().IsAbilityTypeActive<Death>() && !(Body().Player && Body().Player->InVehicle());
}

// Moving is spared at the start; a clip for the whole body stops it later, in LoadAndPlay.
bool AnimationPlayback::ShouldStopActiveAbility(const Ability& active) const {
    return !dynamic_cast<const Moving*>(&active);
}

void AnimationPlayback::AbilityStarted() {
    Flags = Animations::Params(Params.Name);
    m_Loading = LoadAndPlay();
}

Engine::AnimationLayer& AnimationPlayback::Layer() const {
    return IsUpperBody() ? Body().UpperBodyLayer() : Body().MainLayer();
}

Engine::Task<> AnimationPlayback::LoadAndPlay() {
    const auto clip = co_await Engine::Asset<Engine::AnimationClip>::Load(AnimationGroup::ClipAddress(Params.Name));
    if (!clip || !CanStartAbility()) { // it may have died meanwhile
        StopAbility();
        co_return;
    }
    // Done only now that the clip is ready, so the other abilities keep animating the body while
    // it loads.
    for (const auto& other : Body().ActiveAbilities()) {
        if (!IsUpperBody() && other.get() != this)
            other->StopAbility();
    }
    m_State = Layer().Play(clip.Share(), FadeTime);
    m_State->SetEvent(1, [this] { OnClipEnd(); });
}

// Loop wins if Freeze is set as well. A frozen clip leaves the ability active in its last pose
// until something else stops it.
void AnimationPlayback::OnClipEnd() {
    if (Params.Loop) {
        m_State->SetNormalizedTime(0);
    } else if (Params.Freeze) {
        m_State->ClearEvents();
        // Just short of the end, where a clip that loops by itself would be back at its start.
        m_State->SetNormalizedTime(std::nextafter(1.f, 0.f));
        m_State->SetSpeed(0);
    } else {
        StopAbility();
    }
}

void AnimationPlayback::Update() {
    if (m_State && !m_State->IsActive()) // another ability took the layer, so the clip's end will never come
        StopAbility();
    else
        Ability::Update();
}

// Splits the root motion: the locked part shifts only the model, the rest drives the mover. A
// locked speed of 1 m/s moves the model 2 cm in a 0.02 s step.
void AnimationPlayback::UpdatePosition(float deltaTime) {
    if (IsUpperBody() || !m_State) {
        Ability::UpdatePosition(deltaTime);
        return;
    }
    const Vector3 velocity = Mover().ConstrainVectorToPlane(Body().RootMoveDeltaPosition());
    const Vector3 locked = velocity * Vector3(Params.LockX, Params.LockY, Params.LockX);
    Engine::SceneObject& model = Body().Model();
    model.SetLocalPosition(model.LocalPosition() + Object().InverseTransformDirection(locked * deltaTime));
    Mover().AddOneUpdateForce(velocity - locked);
}

// The load is cancelled first, so a late clip can't play after the stop. The model returns from
// any locked shift, and the layer fades only if this clip still holds it.
void AnimationPlayback::AbilityStopped(bool) {
    m_Loading.Cancel();
    Body().Model().SetLocalPosition({});
    if (const auto state = std::exchange(m_State, nullptr); state && state->IsActive())
        Layer().FadeOut(FadeTime);
}

} // namespace Drovik::Players
