#include "game/players/LocalPlayer.h"

#include "game/webview/WebViewSystem.h"

namespace Drovik::Players {

void LocalPlayer::SetID(uint16_t id) {
    Player::SetID(id);
    WebViewSystem::Run("interface('Hud').info.id = {}", id);
}

} // namespace Drovik::Players
