// What the local player tells the server of its shots.

#include "engine/physics/Physics.h"
#include "game/core/Game.h"
#include "game/net/NetworkClient.h"
#include "game/net/sync/SyncData.h"
#include "game/players/LocalPlayer.h"
#include "game/players/RemotePlayer.h"
#include "game/world/objects/MapObjectPlace.h"

namespace Drovik::Players {
namespace {

/// What the record's hit type says was hit.
enum class BulletHit : uint8_t { Nothing = 0, Player = 1, Object = 3 };

} // namespace

// Gives one of three results: a miss, with the defaults for hit type and position; a body, with
// the player's id if it belongs to a remote player; or an object for the other target types.
Network::BulletSyncData LocalPlayer::BulletRecord(HitTargetType targetType, const Vector3& origin,
                                                  const Engine::RaycastHit& hit, uint8_t weaponNumber) {
    Network::BulletSyncData record{.Origin = origin, .WeaponID = weaponNumber};
    const Engine::SceneObject* struck = hit.Collider ? &hit.Collider->Object() : nullptr;
    if (!struck || targetType == HitTargetType::None)
        return record;
    record.HitPosition = hit.Point;
    if (targetType == HitTargetType::Body) {
        // The collider may sit on a part of the body, so the player is looked for up the
        // hierarchy. A body without a remote player keeps its hit position but no hit type.
        if (const auto* player = struck->GetInParents<RemotePlayer>()) {
            record.HitType = static_cast<uint8_t>(BulletHit::Player);
            record.HitID = player->ID();
            // Measured from the raised position that on-foot records also use. A hit 1.2 above the
            // player's own position gives a height of 1.2 minus PlayerHeightOffset.
            record.Offsets = hit.Point - player->Object().Position() - Math::Up * Network::SyncData::PlayerHeightOffset;
        }
        return record;
    }
    record.HitType = static_cast<uint8_t>(BulletHit::Object);
    // Geometry without a map object reference still counts as an object, with the default id.
    if (const auto* object = struck->GetInParents<MapObjectReference>())
        record.HitID = object->ID;
    return record;
}

void LocalPlayer::SendBulletSyncData(HitTargetType targetType, const Vector3& origin,
                                     const Engine::RaycastHit& hit) const {
    Network::PacketData packet(Network::PacketType::ID_BULLET_SYNC);
    Network::SyncData::WriteBulletPacket(packet,
                                         BulletRecord(targetType, origin, hit, static_cast<uint8_t>(WeaponNumber())));
    // A lost report isn't sent again, and one that arrives after a newer one is dropped.
    Game::Network().SendPacket(packet, Network::PacketPriority::HIGH_PRIORITY,
                               Network::PacketReliability::UNRELIABLE_SEQUENCED);
}

} // namespace Drovik::Players
