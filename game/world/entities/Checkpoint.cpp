/*
 * Shows, moves and hides the checkpoint markers, and keeps the minimap and the web page's map in
 * step with them. The setters meet in `Set`, which creates the marker on first use and afterwards
 * moves the same one, so its model is loaded once for as long as it is shown.
 */
#include "game/world/entities/Checkpoint.h"

#include "engine/physics/Physics.h"
#include "engine/scene/SceneLocal.h"
#include "game/core/LayerManager.h"
#include "game/presentation/hud/MiniMap.h"
#include "game/presentation/hud/UI.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik::Entities {
namespace {

constexpr float RaceHeight = 20;
constexpr float GroundReach = 5; ///< metres
constexpr uint8_t MapIcon = 64;

const char* NameOf(CheckpointType type) {
    return type == CheckpointType::Race ? "Race Checkpoint" : "Checkpoint";
}

// Indexed by the value of `CheckpointType`: 0 is the simple one, 1 the race one. A further type
// needs a larger array.
Engine::SceneLocal<std::array<Engine::Ref<Checkpoint>, 2>> s_Shown;

Engine::Ref<Checkpoint>& Slot(CheckpointType type) {
    return (*s_Shown)[static_cast<size_t>(type)];
}

} // namespace

Checkpoint* Checkpoint::Get(CheckpointType type) {
    return Slot(type).Get();
}

void Checkpoint::SetSimple(const Vector3& position, float size) {
    Set(CheckpointType::Simple, position, Vector3(size));
}

void Checkpoint::SetRace(const Vector3& position, float size) {
    // The size sets the width and depth only: a size of 6 gives a scale of 6 by 20 by 6.
    Set(CheckpointType::Race, position, {size, RaceHeight, size});
}

void Checkpoint::Set(CheckpointType type, const Vector3& position, const Vector3& scale) {
    Engine::Ref<Checkpoint>& slot = Slot(type);
    if (!slot)
        slot = Engine::SceneObject::Create(NameOf(type)).Add<Checkpoint>();

    // With a height of 12 and ground at 9, the marker drops to 9. Ground at 6 is beyond the reach
    // of 5, so the marker stays at 12.
    const auto ground = Engine::Physics::Raycast(
        position, -Math::Up, GroundReach, {~Engine::MaskOf(LayerManager::IgnoreRaycast), Engine::Triggers::Ignore});
    slot->Object().SetPosition(ground ? ground->Point : position);
    slot->Object().SetLocalScale(scale);
    UI::MiniMap().AddObject(NameOf(type), position, MapIcon, 0, MapIconStyle::Global);
    WebViewSystem::Run("interface('Map').setCheckpoint({}, {})", position.x, position.z);
}

void Checkpoint::Hide(CheckpointType type) {
    // Emptying the slot first makes a second call do nothing. Without the test, hiding a type that
    // isn't shown would clear the page's mark of the other type.
    if (const auto checkpoint = std::exchange(Slot(type), nullptr)) {
        checkpoint->Object().Destroy();
        UI::MiniMap().RemoveObject(NameOf(type));
        WebViewSystem::Run("interface('Map').disableCheckpoint()");
    }
}

Engine::Task<> Checkpoint::LoadModel() {
    m_Handle = co_await Engine::Asset<Engine::Model>::Load("Assets/Models/Checkpoint/Checkpoint.glb");
    // If the load fails, the checkpoint still exists and keeps its place on the maps, but has no
    // model.
    if (m_Handle)
        m_Handle->Instantiate(&Object());
}

} // namespace Drovik::Entities
