// A body's key states, on their way to and from the sync records.

#include "game/core/Game.h"
#include "game/core/input/EngineInput.h"
#include "game/players/Player.h"
#include "game/players/characters/Character.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik::Players {

using enum PadKeys;

void Character::UpdateKeys() {
    if (!m_IsLocal || WebViewSystem::InputFocused())
        return;
    if (Player->InVehicle())
        return Keys.Set(KEY_CROUCH, Game::Controls().Vehicle.Beep.IsPressed());
    Keys.Set(KEY_HANDBRAKE, Game::Input().GetButton("Aiming"));
    Keys.Set(KEY_FIRE, Game::Controls().Main.Fire.IsPressed());
}

uint8_t Character::GetExtendedKeys() {
    for (uint8_t code = 1; const PadKeys key : {KEY_YES, KEY_NO, KEY_CTRL_BACK}) {
        if (Keys[key]) {
            Keys.Set(key, false);
            return code;
        }
        ++code;
    }
    return 0;
}

void Character::SetKeys(uint16_t keys) {
    // A record is applied in every frame until the next comes, so a held trigger counts once.
    const bool wasFiring = Keys[KEY_FIRE];
    Keys.SetWord(keys);
    KeysDown.Set(KEY_FIRE, Keys[KEY_FIRE] && !wasFiring);
    if (!Keys[KEY_JUMP])
        IgnoreJump = false;
    else if (IgnoreJump)
        Keys.Set(KEY_JUMP, false);
}

void Character::ResetKeys() {
    Keys.SetWord(0);
    UpdateKeys();
}

} // namespace Drovik::Players
