/*
 * Runs one pull of the trigger, from raising the weapon to the last shot. AbilityStarted chooses
 * between a butt strike, raising the weapon, a photograph and a shot. Where a clip has to end
 * first, Await stores it with the step to follow, and Update takes that step later. EndShot either
 * requests another shot, which Update fires once the delay is over, or stops the ability and may
 * start a reload. Local shots follow the aim, remote ones the line of the last bullet record.
 */
#include "game/players/abilities/Fire.h"

#include "engine/base/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "game/core/Config.h"
#include "game/core/Game.h"
#include "game/players/Player.h"
#include "game/players/Weapon.h"
#include "game/players/abilities/Aiming.h"
#include "game/players/abilities/Crouch.h"
#include "game/players/abilities/Moving.h"
#include "game/players/abilities/Reload.h"
#include "game/players/characters/Character.h"
#include "game/webview/WebViewSystem.h"

#include <filesystem>

namespace Drovik::Players {
namespace {

constexpr float ShotSpread = 2; ///< what a shot throws the aim off by

} // namespace

void Fire::Start() {
    m_Aiming = Body().GetAbility<Aiming>();
    m_Crouch = Body().GetAbility<Crouch>();
    m_Reload = Body().GetAbility<Reload>();
}

bool Fire::IsCrouching() const {
    return m_Crouch && m_Crouch->IsActive();
}

bool Fire::HasAmmunition(const Weapon& weapon) const {
    return weapon.AmmoInClip > 0 && Body().Player->Items.Count(weapon.Info) > 0;
}

bool Fire::CanStartAbility() {
    const Player* player = Body().Player.Get();
    const Weapon* weapon = player ? player->Weapon() : nullptr;
    // The local player needs the fire key, a remote one a bullet record that hasn't been used yet.
    if (!weapon || !(Body().IsLocal() ? Body().Keys[PadKeys::KEY_FIRE] : HasBulletSync))
        return false;
    const bool aimReady = m_Aiming->IsActive() && !m_Aiming->IsRolling();
    const bool delayOver = Engine::Time::Now() > m_ShotDelay;
    switch (weapon->Info.WeaponType) {
    case WeaponUseType::InstantHit:
        // A gun may start from plain movement, as AbilityStarted raises it first; the camera has
        // to be aimed already.
        return (aimReady || Body().IsAbilityTypeActive<Moving>()) && HasAmmunition(*weapon) && !m_Reload->IsActive() &&
               delayOver;
    case WeaponUseType::Camera: return Body().IsLocal() && aimReady && weapon->AmmoInClip > 0 && delayOver;
    default: return false;
    }
}

// Aiming and crouching go on during a shot; other active abilities give way to it.
bool Fire::ShouldStopActiveAbility(const Ability& active) const {
    return !IsAnyOf<Aiming, Crouch>(active);
}

void Fire::AbilityStarted() {
    // Noted before Aiming is started below, since afterwards it could no longer be told whether
    // the weapon was already up.
    m_NeedRaiseHands = !m_Aiming->IsActive();
    if (m_NeedRaiseHands)
        m_Aiming->StartAbility();
    m_RequestReload = m_RequestShot = false;
    m_Awaited = nullptr;
    m_Next = Step::None;
    // A new listener for each run; AbilityStopped destroys it, and the subscription goes with it.
    // A weapon change forces a stop, because the awaited clip and step belong to the old weapon.
    m_Subscriptions.emplace();
    Body().Player->Items.OnActiveWeaponChange.Subscribe(*m_Subscriptions,
                                                        [this](const WeaponInfo*) { StopAbility(true); });

    if (m_Aiming->IsBlocked)
        return ButtKick();
    FireState = FireState::Shot;
    if (m_NeedRaiseHands) {
        const WeaponInfo& item = Body().Player->Weapon()->Info;
        const bool crouching = IsCrouching();
        if (Engine::SharedClip clip = item.GetAnimation(crouching ? "CrouchAimingStart" : "AimingStart"))
            Await((crouching ? Body().MainLayer() : Body().UpperBodyLayer()).Play(std::move(clip), FadeTime),
                  Step::FirstShot);
        else
            Await(nullptr, Step::FirstShot); // a missing clip takes no time
    } else if (Body().Player->UseCamera()) {
        TakePhotoShoot();
    } else {
        StartFire();
    }
}

void Fire::Await(Engine::SharedAnimationState state, Step next) {
    m_Awaited = std::move(state);
    m_Next = next;
}

/// A clip's end is looked for in each frame rather than told by an event, which another clip on its layer would drop.
void Fire::TakeAwaitedStep() {
    // A clip that was cut off counts as ended too, so an interrupted animation can't hold up the
    // run.
    if (m_Next == Step::None || (m_Awaited && m_Awaited->IsActive() && m_Awaited->NormalizedTime() < 1))
        return;
    // Cleared before the step is taken, because StartFire calls Await and stores the next one.
    // Clearing afterwards would wipe that out, and the shot would never end.
    const Step next = std::exchange(m_Next, Step::None);
    m_Awaited = nullptr;
    switch (next) {
    case Step::FirstShot:
        m_NeedRaiseHands = false;
        StartFire();
        break;
    case Step::ShotEnd: EndShot(); break;
    case Step::KickEnd: StopAbility(); break;
    case Step::None: break;
    }
}

void Fire::Update() {
    Ability::Update();
    if (!Body().Player->Weapon()) {
        StopAbility(true);
        return;
    }
    // A butt strike needs the aim to be blocked, so it alone goes on here.
    if (m_Aiming->IsBlocked && FireState != FireState::ButtKick) {
        StopAbility();
        return;
    }
    if (Body().IsLocal())
        Body().Keys.Set(PadKeys::KEY_FIRE, true); // so that the records show the trigger for the whole run
    TakeAwaitedStep();
    // The step just taken may have stopped the ability, hence the renewed check. The delay is
    // waited out here rather than in EndShot.
    if (IsActive() && m_RequestShot && Engine::Time::Now() > m_ShotDelay) {
        m_RequestShot = m_NeedRaiseHands = false;
        StartFire();
    }
}

bool Fire::ShotBeganThisFrame() const {
    return IsActive() && FireState == FireState::Shot && m_ShotFrame == Engine::Time::FrameCount();
}

void Fire::StartFire() {
    Weapon* weapon = Body().Player->Weapon();
    if (!weapon) {
        StopAbility(true);
        return;
    }
    m_ShotFrame = Engine::Time::FrameCount();
    const WeaponInfo& item = weapon->Info;
    const bool crouching = IsCrouching();
    if (crouching) {
        if (Engine::SharedClip pose = item.GetAnimation("CrouchAiming"))
            Body().MainLayer().Play(std::move(pose), FadeTime);
    }
    Engine::SharedAnimationState shot;
    if (Engine::SharedClip clip = item.GetAnimation(crouching ? "CrouchFire" : "Fire")) {
        shot = Body().UpperBodyLayer().Play(std::move(clip));
        // Rewound so that a follow-up shot shows its recoil from the beginning. Without a clip the
        // state stays null, and EndShot comes in the next frame.
        shot->SetNormalizedTime(0);
    }
    Await(shot, Step::ShotEnd);
    if (Body().IsLocal()) {
        m_Aiming->SetSpread(ShotSpread);
        weapon->Shot(m_Aiming->CameraPosition, m_Aiming->Target);
    } else {
        // Each record pays for one shot. If no new one arrives before the clip ends, EndShot takes
        // the trigger as released.
        HasBulletSync = false; // a newer record sets it again, for a follow-up
        weapon->Shot(NetworkOrigin, NetworkTarget);
    }
}

void Fire::EndShot() {
    Weapon* weapon = Body().Player->Weapon();
    if (!weapon) {
        StopAbility(true);
        return;
    }
    // The delay counts from the end of the clip, not from the shot. A shot at 10.0 with a clip of
    // 0.3 s and a delay of 0.1 allows the next one after 10.4.
    m_ShotDelay = Engine::Time::Now() + weapon->Info.ShotDelay;
    const bool triggerHeld =
        Body().IsLocal() ? Game::Controls().Main.Fire.IsPressed() && HasAmmunition(*weapon) : HasBulletSync;
    if (triggerHeld) {
        m_RequestShot = true;
        return;
    }
    Body().UpperBodyLayer().FadeOut(FadeTime);
    // Stopping leaves m_RequestReload as it is, so it can still be read below. With 7 rounds left,
    // a requested reload sets the clip to 0, and Reload starts if the player still carries
    // ammunition. A held trigger returns earlier and puts this off.
    StopAbility();
    if (m_RequestReload)
        weapon->AmmoInClip = 0;
    if (weapon->AmmoInClip <= 0 && Body().Player->Items.Count(weapon->Info) > 0)
        Body().StartAbility<Reload>();
}

// A weapon without a clip for the strike ends the run at once. The blow lasts as long as the
// ability, as AbilityStopped ends it.
void Fire::ButtKick() {
    FireState = FireState::ButtKick;
    const ItemAnimation* info =
        Body().Player->Weapon()->Info.GetAnimationInfo(IsCrouching() ? "CrouchButtKick" : "ButtKick");
    const Engine::SharedClip clip = info ? info->AnimationClip() : nullptr;
    if (!clip) {
        StopAbility();
        return;
    }
    const Engine::SharedAnimationState state = Body().MainLayer().Play(clip, FadeTime);
    state->SetNormalizedTime(0);
    Body().BeginBlow({.Type = Blow::Kind::ButtKick, .State = state, .AnimationInfo = info});
    Await(state, Step::KickEnd);
}

// Done within a single frame, with no clip to await. The picture is captured before the weapon's
// own shot is triggered.
void Fire::TakePhotoShoot() {
    Weapon& weapon = *Body().Player->Weapon();
    CreatePhoto();
    weapon.Shot(m_Aiming->CameraPosition, m_Aiming->Target);
    m_ShotDelay = Engine::Time::Now() + weapon.Info.ShotDelay;
    StopAbility();
}

// A missing camera, a failed capture or a failed write gives no photograph, but the run goes on.
void Fire::CreatePhoto() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return Log::Warning("No photograph without a camera");
    std::optional<Engine::Image> image;
    try {
        image = camera->Capture(Engine::Screen::Size());
    } catch (const std::exception& error) {
        return Log::Warning("No photograph: {}", error.what());
    }
    const std::string name = fmt::format("photo/{}.png", m_PhotoIndex);
    const Path path = Config::ResourcesPath() / "webview" / name;
    const bool written = Guard([&] {
        std::filesystem::create_directories(path.parent_path());
        Files::Write(path, image->EncodePng());
    });
    if (!written)
        return;
    // Counted only after a successful write, so a failed photo/3.png leaves the number 3 to the
    // next attempt. The page hears of the picture once the file exists.
    ++m_PhotoIndex;
    WebViewSystem::Run("window.onTakePhoto('{}')", name);
}

void Fire::AbilityStopped(bool) {
    // Another blow may have replaced the strike by now; that one isn't ended here.
    if (FireState == FireState::ButtKick && Body().CurrentBlow() && Body().CurrentBlow()->Type == Blow::Kind::ButtKick)
        Body().EndBlow();
    FireState = FireState::None;
    HasBulletSync = m_RequestShot = false;
    m_Awaited = nullptr;
    m_Next = Step::None;
    m_Subscriptions.reset();
}

} // namespace Drovik::Players
