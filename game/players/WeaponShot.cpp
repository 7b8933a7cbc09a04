// A shot: its rays, what they hit, and what is seen and heard of it.

#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureSheetAnimation.h"
#include "engine/scene/Layers.h"
#include "game/core/LayerManager.h"
#include "game/players/LocalPlayer.h"
#include "game/players/PlayersPool.h"
#include "game/players/Weapon.h"
#include "game/players/abilities/Aiming.h"
#include "game/players/characters/HitBox.h"
#include "game/presentation/AudioManager.h"
#include "game/services/AssetLoaderEx.h"
#include "game/services/DelayedDestroy.h"
#include "game/webview/WebViewSystem.h"

#include <random>

namespace Drovik::Players {
namespace {

// The Ped layer, on which the players' own objects are, is left out: a body is struck through its
// hit boxes.
constexpr Engine::LayerMask HitMask =
    Engine::MaskOf(LayerManager::Default, LayerManager::Vehicle, LayerManager::VehicleMesh, LayerManager::HitBox);
constexpr int ShotgunRays = 5;
constexpr float ShotgunSpreadScale = 50, SpreadScale = 200; ///< the aim's spread over these
constexpr float NoDirection = 0.00001f;                     ///< metres between the two points
constexpr float EffectLifetime = 5;                         ///< seconds
constexpr int BloodVariants = 4;
constexpr int BloodSheetRows = 8;
constexpr float BloodSheetRate = 50;                         ///< frames a second
constexpr float SoundMinDistance = 1, SoundMaxDistance = 50; ///< metres, of the shot and its echo

// Seeded once, at the first use, and shared by the spread and the choice of blood.
std::minstd_rand& Random() {
    static std::minstd_rand s_Random(std::random_device{}());
    return s_Random;
}

// Evenly spread on both sides of zero. The extent must not be negative, which the distribution
// doesn't allow.
float Uniform(float extent) {
    return std::uniform_real_distribution(-extent, extent)(Random());
}

std::string EffectAddress(std::string_view name) {
    return fmt::format("Assets/Models/Effects/{}.glb", name);
}

/// A copy of the model for `EffectLifetime`, which keeps its asset loaded; null if the model didn't load.
Engine::SceneObject* CreateEffect(const Engine::Asset<Engine::Model>& asset, const Vector3& position,
                                  const Quaternion& rotation, Engine::SceneObject* parent) {
    Engine::Model* model = AssetLoaderEx::GetHandleResult(asset);
    if (!model)
        return nullptr;
    Engine::SceneObject& effect = model->Instantiate(parent);
    effect.SetPose(position, rotation);
    effect.Add<DelayedDestroy>(EffectLifetime).AssetHandle = asset.Share();
    return &effect;
}

Engine::SceneObject* CreateEffect(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                  Engine::SceneObject* parent = nullptr) {
    // The handle made here is gone after the call; the share that DelayedDestroy holds keeps the
    // model loaded for the copy.
    return CreateEffect(Engine::Asset<Engine::Model>::Load(EffectAddress(name)), position, rotation, parent);
}

} // namespace

int Weapon::RayCount() const {
    if (Info.ID == "Shotgun")
        return ShotgunRays;
    // With no rays the camera strikes nothing and sends no bullet records, though a picture still
    // costs the local player one of its count.
    return IsCamera() ? 0 : 1;
}

void Weapon::Shot(const Vector3& from, const Vector3& to) {
    EntityItems& items = m_Player->Items;
    // A point that isn't finite would spoil the direction of all the rays.
    if (AmmoInClip <= 0 || items.Count(Info) <= 0 || !Math::IsFinite(from) || !Math::IsFinite(to))
        return;
    // Null for a remote shooter, whose shot is acted out here but neither reported nor paid for.
    auto* local = dynamic_cast<LocalPlayer*>(m_Player.Get());
    // A relayed shot that hit nothing has no hit point; a ray toward the origin would hit something else.
    const bool isRelayedMiss = !local && to == Vector3(0);
    const Vector3 way = to - from;
    const float length = Math::Length(way);
    // Dividing by the length of two coinciding points would give no usable direction; the random
    // offset alone then aims the ray.
    const Vector3 direction = length > NoDirection ? way / length : Vector3(0);
    const float spread = (m_Aiming ? m_Aiming->Spread : Aiming::RestingSpread) /
                         (Info.ID == "Shotgun" ? ShotgunSpreadScale : SpreadScale);

    for (int ray = 0; ray < RayCount() && !isRelayedMiss; ++ray) {
        // Added to a direction of length 1, so the scatter grows with the distance: an offset of
        // 0.01 leads about 1 metre aside at 100 metres. Each ray draws its own.
        const Vector3 aside{Uniform(spread), Uniform(spread), Uniform(spread)};
        Engine::RaycastHit hit;
        // On a miss the hit keeps its initial values; the type tells CreateImpact and the bullet
        // record not to take it for a real one.
        const HitTargetType type = CastRay(from, direction + aside, hit);
        CreateImpact(type, hit);
        if (type == HitTargetType::Body) {
            // The hit box lies below its actor, which is therefore sought among the parents. A box
            // without one still shows blood but harms nobody.
            if (auto* victim = hit.Collider->Object().GetInParents<Entities::Actor>())
                victim->Damage(*m_Player, *hit.Collider);
        }
        // One record for each ray, misses included, so a shotgun sends five for a shot.
        if (local)
            local->SendBulletSyncData(type, Object().Position(), hit);
    }

    if (local) {
        // A shot costs one round however many rays it has, in the clip and in the inventory alike.
        // A remote player's stay untouched: SwitchWeapon may have given it a count of just 1, and
        // once that was spent the check at the top would refuse its later shots.
        --AmmoInClip;
        items.Add(Info, -1);
    }
    if (IsCamera()) {
        WebViewSystem::Run("interface('Camera').onShootTaken()");
    } else {
        PlayShotSound();
        CreateMuzzleEffects();
    }
    UpdateHUD();
}

HitTargetType Weapon::CastRay(const Vector3& from, const Vector3& direction, Engine::RaycastHit& hit) const {
    const Engine::SceneObject& holder = m_Player->Object();
    const auto isOwn = [&holder](const Engine::Collider& collider) { return collider.Object().IsBelow(holder); };
    // The shooter's own colliders are skipped, or a ray that starts at the body could end in its
    // own hit boxes.
    const auto hits = Engine::Physics::RaycastAll(from, direction, Range, {.Layers = HitMask, .Skip = isOwn});
    if (hits.empty() || !hits.front().Collider)
        return HitTargetType::None;
    hit = hits.front();
    const Engine::SceneObject& struck = hit.Collider->Object();
    // A held weapon's melee box may share the layer of the bodies' hit boxes; striking it counts
    // as Common, so it does no damage.
    const bool isBody = struck.Layer() == LayerManager::HitBox && !struck.Get<MeleeHitBox>();
    return isBody ? HitTargetType::Body : HitTargetType::Common;
}

void Weapon::CreateImpact(HitTargetType type, const Engine::RaycastHit& hit) const {
    if (type == HitTargetType::None)
        return;
    const Quaternion facing = Math::LookRotation(hit.Normal);
    if (type == HitTargetType::Common) {
        CreateEffect("ShotImpact/Common", hit.Point, facing);
        return;
    }
    // Both ends are included, so four variants give the names Blood_0 to Blood_3.
    const int variant = std::uniform_int_distribution(0, BloodVariants - 1)(Random());
    // Hung below the struck collider, so that the blood moves with the body; the common impact
    // gets no parent.
    Engine::SceneObject* blood =
        CreateEffect(fmt::format("ShotImpact/Blood_{}", variant), hit.Point, facing, &hit.Collider->Object());
    if (!blood)
        return;
    for (Engine::MeshRenderer* renderer :
         blood->GetAllInChildren<Engine::MeshRenderer>(Engine::SceneObject::Among::All))
        renderer->Object().Add<Engine::TextureSheetAnimation>(BloodSheetRows, BloodSheetRate);
}

void Weapon::PlayShotSound() const {
    // The shot and its echo start together, and either is left out if the weapon has no such
    // sound. They go to the AudioManager directly because PlaySound carries 25 metres and these
    // must carry 50.
    for (const std::string_view name : {"Shot", "ShotEcho"}) {
        if (SharedSound clip = Info.SoundGroup ? Info.SoundGroup->GetSound(name) : nullptr) {
            AudioManager::PlaySound(std::move(clip), Object().Position(), Object().Forward(), ShotVolume,
                                    SoundMinDistance, SoundMaxDistance, &Object());
        }
    }
}

void Weapon::CreateMuzzleEffects() const {
    // Below the muzzle the flash follows the weapon as it moves.
    if (Engine::SceneObject* muzzle = ShotTransform.Get())
        CreateEffect(m_MuzzleFireAsset, muzzle->Position(), muzzle->Rotation(), muzzle);
    else
        CreateEffect(m_MuzzleFireAsset, ShotPosition, ShotRotation, nullptr);
    // The smoke gets no parent, so it hangs where the shot was fired, at the pose recorded after
    // the aim.
    CreateEffect("MuzzleSmoke/Pistol", ShotPosition, ShotRotation);
}

} // namespace Drovik::Players
