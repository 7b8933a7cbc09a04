#pragma once

#include "game/players/LocalPlayer.h"
#include "game/players/RemotePlayer.h"

#include <map>

/// Every player that the client knows, by the server's id. Main thread only.
namespace Drovik::Players::PlayersPool {

/// Creates the local player.
void Initialize();

/// Throws before `Initialize`.
Players::LocalPlayer& LocalPlayer();
/// Null before `Initialize`.
Players::LocalPlayer* FindLocalPlayer();
/// The parent of every player who is in no vehicle.
Engine::SceneObject& PlayersTransform();
/// The remote players that the server has announced, spawned or not.
const std::map<uint16_t, Engine::Ref<RemotePlayer>>& Items();
/// Those of them that are spawned, the earliest first.
std::vector<Engine::Ref<RemotePlayer>>& PlayersInStream();

/// Registers a remote player, hidden until it is spawned. Throws if the id is taken.
RemotePlayer& Create(uint16_t id, std::string name);
/// Does nothing for an unknown id.
void Remove(uint16_t id);

/// The local player or a remote one; null if there is none.
Player* Get(uint16_t id);
/// Null for the local player's id too.
RemotePlayer* GetRemote(uint16_t id);
/// Of those in the stream and closer than `maxDistance`; null if there is none.
RemotePlayer* GetNearest(const Vector3& point, float maxDistance);

} // namespace Drovik::Players::PlayersPool
