/*
 * Gathers an entry for the local player, then for the remote ones in the stream, and logs them all
 * as one line.
 */
#include "game/players/PlacesReport.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/players/PlayersPool.h"

namespace Drovik::Players {

void LogPlaces() {
    std::vector<std::string> places;
    const auto add = [&](const Player& player) {
        const Vector3 position = player.Object().Position();
        places.push_back(fmt::format("{} {:.3f} {:.3f} {:.3f}", player.ID(), position.x, position.y, position.z));
    };
    // Without a controller the local player has no body, so it has no place to report.
    if (const LocalPlayer* local = PlayersPool::FindLocalPlayer(); local && local->Controller())
        add(*local);
    for (const Engine::Ref<RemotePlayer>& remote : PlayersPool::PlayersInStream())
        if (remote)
            add(*remote);
    Log::Info("Places: {}", fmt::join(places, "; "));
}

} // namespace Drovik::Players
