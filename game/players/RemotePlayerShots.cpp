// A remote player's aim and shots, as its records tell them.

#include "game/data/items/WeaponConvertTable.h"
#include "game/players/PlayersPool.h"
#include "game/players/RemotePlayer.h"
#include "game/players/Weapon.h"
#include "game/players/abilities/Aiming.h"
#include "game/players/abilities/Fire.h"
#include "game/players/abilities/Reload.h"
#include "game/players/characters/Character.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/world/stream/WorldStream.h"

namespace Drovik::Players {
namespace {

/// What a bullet record says that it hit, where that is something with an id.
enum class BulletHit : uint8_t { Player = 1, Vehicle = 2 };

/// A record that names what isn't there was meant for another world than ours.
bool NamesWhatExists(const Network::BulletSyncData& record) {
    switch (BulletHit{record.HitType}) {
    case BulletHit::Player: return PlayersPool::Get(record.HitID) != nullptr;
    case BulletHit::Vehicle: return Vehicles::VehiclesPool::Get(record.HitID) != nullptr;
    default: return true;
    }
}

} // namespace

void RemotePlayer::UpdateAimFromSyncData(const Network::AimSyncData& record) {
    if (!NetworkUpdate() || !Controller() || !WorldStream::IsValidPosition(record.Position) ||
        !Math::IsFinite(record.F1))
        return;
    Character& body = *Controller();
    if (auto* aiming = body.GetAbility<Aiming>())
        aiming->SetTarget(record.Position, record.F1);
    if (record.WeaponState != Network::WeaponState::Reloading)
        return;
    if (auto* fire = body.GetAbility<Fire>(); fire && fire->IsActive())
        return fire->RequestReload();
    if (Players::Weapon* weapon = Weapon())
        weapon->AmmoInClip = 0;
    body.StartAbility<Reload>();
}

void RemotePlayer::OnBulletSync(const Network::BulletSyncData& record) {
    Fire* fire = Controller() ? Controller()->GetAbility<Fire>() : nullptr;
    const bool isMiss = record.HitPosition == Vector3(0);
    if (!fire || !WorldStream::IsValidPosition(record.Origin) ||
        !(isMiss || WorldStream::IsValidPosition(record.HitPosition)) || !WeaponConvertTable::ToID(record.WeaponID) ||
        !NamesWhatExists(record) || fire->ShotBeganThisFrame())
        return;
    fire->NetworkOrigin = record.Origin;
    fire->NetworkTarget = record.HitPosition;
    fire->HasBulletSync = true;
    Controller()->TryStartAbility(*fire);
}

} // namespace Drovik::Players
