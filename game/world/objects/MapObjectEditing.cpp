/*
 * Hands a map object to the editor component on its scene object and takes it back, keeping the
 * pool's editing object in step.
 */
#include "engine/async/Waits.h"
#include "game/presentation/editor/EditObject.h"
#include "game/world/objects/ObjectPool.h"

namespace Drovik {

Engine::Task<> MapObjectPlace::StartEdit(bool playerObject) {
    co_await Engine::WaitUntil([this] { return bool(SceneObject); });
    if (MapObjectPlace* editing = ObjectPool::EditingObject())
        editing->StopEdit();
    // Set after the old edit has ended, because `StopEdit` clears the pool's entry whichever
    // object it names.
    ObjectPool::SetEditingObject(this);
    SceneObject->Add<EditObject>().SetMapObject(*this, playerObject);
}

void MapObjectPlace::StopEdit() {
    if (!SceneObject)
        return;
    if (ObjectPool::EditingObject())
        ObjectPool::SetEditingObject(nullptr);
    if (auto* editor = SceneObject->Get<EditObject>())
        editor->Destroy();
}

} // namespace Drovik
