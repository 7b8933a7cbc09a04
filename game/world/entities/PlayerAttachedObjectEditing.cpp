/*
 * Starts and stops the editing of an attached object. Both methods work through the local player's
 * `EditingAttachedObject`, which says whose edit is current.
 */
#include "engine/async/Waits.h"
#include "game/players/LocalPlayer.h"
#include "game/players/PlayersPool.h"
#include "game/presentation/editor/EditObject.h"

namespace Drovik::Entities {

Engine::Task<> PlayerAttachedObject::StartEdit() {
    Players::Player& player = Players::PlayersPool::LocalPlayer();
    if (PlayerAttachedObject* editing = player.EditingAttachedObject.Get())
        editing->StopEdit();
    // Set before the wait, so that a `StopEdit` or another `StartEdit` during it can be noticed
    // afterwards.
    player.EditingAttachedObject = this;
    co_await Engine::NextFrame();
    // A cancel or another slot's edit may have come within the frame.
    if (player.EditingAttachedObject.Get() == this)
        Object().Add<EditObject>();
}

void PlayerAttachedObject::StopEdit() {
    Players::Player& player = Players::PlayersPool::LocalPlayer();
    if (player.EditingAttachedObject)
        player.EditingAttachedObject = nullptr;
    // There is no editor yet if the edit ends in the frame in which it began.
    if (auto* editor = Object().Get<EditObject>())
        editor->Destroy();
}

} // namespace Drovik::Entities
