/*
 * Ties the weapon model in a player's hand to that player's abilities and inventory. On creation
 * it finds the muzzle and the Aiming and Fire abilities, then fills the clip. From then on Update
 * looks for the aim solver, whose event records the muzzle's pose, and puts an empty weapon away.
 * The clip is a part of the inventory's count, not an addition to it, so reloading takes nothing
 * out of the inventory.
 */
#include "game/players/Weapon.h"

#include "engine/animation/AimIK.h"
#include "game/data/definitions/Definitions.h"
#include "game/players/abilities/Aiming.h"
#include "game/players/abilities/Fire.h"
#include "game/players/characters/Character.h"
#include "game/players/characters/HitBox.h"
#include "game/presentation/AudioManager.h"
#include "game/webview/WebViewSystem.h"

#include <random>

namespace Drovik::Players {
namespace {

constexpr std::string_view MuzzleFireAddress = "Assets/Models/Effects/MuzzleFire/Pistol.glb";
constexpr float SoundMinDistance = 1, SoundMaxDistance = 25; ///< metres

} // namespace

void Weapon::OnCreate() {
    ShotTransform = Object().FindChild("Shot");
    if (Info.ID == "AK-47") // its model is askew
        Object().SetLocalRotation(Math::Euler(0, 5, 0));
    if (Character* body = m_Player->Controller()) {
        if (auto* aiming = body->GetAbility<Aiming>())
            m_Aiming = Engine::Ref<Aiming>(*aiming, *body);
        if (auto* fire = body->GetAbility<Fire>())
            m_Fire = Engine::Ref<Fire>(*fire, *body);
    }
    m_MuzzleFireAsset = Engine::Asset<Engine::Model>::Load(MuzzleFireAddress);
    if (Engine::SceneObject* hitBox = Object().FindChild("HitBox"))
        hitBox->Add<MeleeHitBox>();
    SubscribeToAimSolver();
    Reload();
}

void Weapon::OnDestroy() {
    // Otherwise a solver that outlives the weapon would go on calling RecordShotPose on it.
    if (m_AimSolver)
        m_AimSolver->OnPostUpdate.Unsubscribe(*this);
    m_MuzzleFireAsset = {};
}

void Weapon::SubscribeToAimSolver() {
    Engine::AimIK* solver = m_Aiming ? m_Aiming->AimSolver() : nullptr;
    // Update calls this in every frame; the comparison prevents a second subscription to the same
    // solver.
    if (!solver || solver == m_AimSolver.Get())
        return;
    m_AimSolver = solver;
    solver->OnPostUpdate.Subscribe(*this, &Weapon::RecordShotPose);
}

void Weapon::RecordShotPose() {
    if (!ShotTransform)
        return;
    // Taken after the solver has run, as the muzzle's pose before that doesn't have the aim's bend
    // yet.
    ShotPosition = ShotTransform->Position();
    ShotRotation = ShotTransform->Rotation();
}

void Weapon::Update() {
    SubscribeToAimSolver();
    EntityItems& items = m_Player->Items;
    const bool isBusy = (m_Aiming && m_Aiming->IsActive()) || (m_Fire && m_Fire->IsActive());
    // An empty weapon stays in hand while its player aims or fires, so that neither is cut off
    // midway. Without a weapon in slot 0 to fall back on it stays too.
    if (items.ActiveWeapon() != &Info || items.Count(Info) > 0 || isBusy)
        return;
    if (const WeaponInfo* fallback = items.WeaponInSlot(0))
        items.SetActiveWeapon(fallback->ID);
}

void Weapon::Reload() {
    const auto* definition = dynamic_cast<const WeaponDefinition*>(Info.Model);
    const int clipSize = definition ? definition->AmmoInClip : 0, count = m_Player->Items.Count(Info);
    // With a clip of 30, a count of 50 gives 30 and a count of 12 gives 12. A weapon without a
    // clip size has its whole count ready.
    AmmoInClip = clipSize > 0 ? std::min(clipSize, count) : count;
    UpdateHUD();
}

void Weapon::UpdateHUD() const {
    // Reload and Shot come here for remote players as well, whose numbers must not overwrite the
    // local player's.
    if (m_Player->IsRemote())
        return;
    WebViewSystem::Run("interface('Hud').info.ammoInClip = {}", AmmoInClip);
    WebViewSystem::Run("interface('Hud').info.totalAmmo = {}", m_Player->Items.Count(Info));
}

void Weapon::PlaySound(std::string_view name, float volume) const {
    static std::minstd_rand s_Random;
    const auto variants = Info.SoundGroup ? Info.SoundGroup->List(name) : std::span<const ItemSound>();
    // Also keeps the modulo below from dividing by zero.
    if (!variants.empty())
        PlaySound(variants[s_Random() % variants.size()].AudioClip(), volume);
}

void Weapon::PlaySound(SharedSound clip, float volume) const {
    AudioManager::PlaySound(std::move(clip), Object().Position(), Object().Forward(), volume, SoundMinDistance,
                            SoundMaxDistance, &Object());
}

} // namespace Drovik::Players
