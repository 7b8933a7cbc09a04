#pragma once

#include "engine/assets/Asset.h"
#include "engine/model/Model.h"
#include "game/players/Player.h"

namespace Drovik::Engine {
class AimIK;
struct RaycastHit;
} // namespace Drovik::Engine

namespace Drovik::Players {

class Aiming;
class Fire;

/// What a ray of a shot struck.
enum class HitTargetType { None, Common, Body };

/// The weapon model in a player's hand: its clip, its shots, their effects and its sounds. Main thread only; it goes
/// when the active weapon changes.
class Weapon final : public Engine::Component {
public:
    Weapon(const WeaponInfo& info, Player& player) : Info(info), m_Player(player) {}

    /// Fills the clip from the inventory: a whole clip if there is one, else all that is left.
    void Reload();
    /// One shot toward `to`: rays with the aim's spread, their hits, effects and sound, and for the local player the
    /// bullet records, the ammunition and the HUD. Nothing without a round in the clip and the inventory.
    void Shot(const Vector3& from, const Vector3& to);
    /// A random variant of the weapon's sound of that name; nothing if it has none.
    void PlaySound(std::string_view name, float volume) const;
    void PlaySound(SharedSound clip, float volume) const;
    /// Shows the local player's ammunition.
    void UpdateHUD() const;

    const WeaponInfo& Info;
    int AmmoInClip = 0;
    /// The muzzle, "Shot" in the model; null without one.
    Engine::Ref<Engine::SceneObject> ShotTransform;
    /// The muzzle's pose once the aim has bent the body in this frame.
    Vector3 ShotPosition;
    Quaternion ShotRotation;

    static constexpr float Range = 100; ///< metres of a ray
    static constexpr float ShotVolume = 0.7f;

private:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

    /// Once the aim solver exists; it may come after the model.
    void SubscribeToAimSolver();
    void RecordShotPose();
    int RayCount() const;
    /// Takes photographs instead of shooting.
    bool IsCamera() const { return Info.ID == "Camera"; }
    /// The hits are left out when nothing is hit.
    HitTargetType CastRay(const Vector3& from, const Vector3& direction, Engine::RaycastHit& hit) const;
    void CreateImpact(HitTargetType type, const Engine::RaycastHit& hit) const;
    void PlayShotSound() const;
    void CreateMuzzleEffects() const;

    Engine::Ref<Player> m_Player;
    Engine::Ref<Aiming> m_Aiming;
    Engine::Ref<Fire> m_Fire;
    Engine::Ref<Engine::AimIK> m_AimSolver; ///< that it listens to
    Engine::Asset<Engine::Model> m_MuzzleFireAsset;
};

} // namespace Drovik::Players
