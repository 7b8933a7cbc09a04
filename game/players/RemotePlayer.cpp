#include "game/players/RemotePlayer.h"

namespace Drovik::Players {

void RemotePlayer::Remove(bool isQuitGame) {
    if (isQuitGame)
        Object().Destroy();
    else
        Object().SetActive(false);
}

} // namespace Drovik::Players
