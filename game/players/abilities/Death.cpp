/*
 * Plays the fall if its clip loads and, for the local body only, waits four seconds before it ends
 * the ability and requests a spawn; stopping the ability cancels the wait.
 */
#include "game/players/abilities/Death.h"

#include "engine/async/Waits.h"
#include "game/players/PlayersPool.h"
#include "game/players/characters/Character.h"

namespace Drovik::Players {

void Death::AbilityStarted() {
    if (Body().IsLocal())
        m_Respawn = Respawn();
    if (Engine::SharedClip clip = LoadClip("ped/ko_shot_front"))
        Play(std::move(clip));
}

Engine::Task<> Death::Respawn() {
    constexpr float RespawnDelay = 4;
    co_await Engine::Delay(RespawnDelay);
    StopAbility();
    PlayersPool::LocalPlayer().RequestSpawn();
}

} // namespace Drovik::Players
