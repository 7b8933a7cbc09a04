/*
 * Holds the players of the running scene: the local one, the remote ones by id, and the list of
 * those in the stream. Initialize must run before the rest, because new objects hang below the
 * root it makes and a lookup by id reads the local player's. Create and Remove keep the map and
 * the HUD's count in step. The stream list is handed out for change, and RemotePlayer enters and
 * leaves it by itself.
 */
#include "game/players/PlayersPool.h"

#include "engine/scene/SceneLocal.h"
#include "game/core/LayerManager.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik::Players::PlayersPool {
namespace {

struct Registry {
    Engine::Ref<Engine::SceneObject> PlayersTransform;
    Engine::Ref<Players::LocalPlayer> Local;
    std::map<uint16_t, Engine::Ref<RemotePlayer>> Items;
    std::vector<Engine::Ref<RemotePlayer>> PlayersInStream;
};

Engine::SceneLocal<Registry> s_Registry;

Engine::SceneObject& CreateObject(std::string name) {
    Engine::SceneObject& object = Engine::SceneObject::Create(std::move(name), &*s_Registry->PlayersTransform);
    object.SetLayer(LayerManager::Ped);
    return object;
}

/// Shows how many are online.
void UpdateRovodi() {
    // The local player isn't among the items, hence the one more: three remote players are shown
    // as 4.
    WebViewSystem::Run("interface('Hud').info.rovodi = {}", Items().size() + 1);
}

} // namespace

void Initialize() {
    s_Registry->PlayersTransform = Engine::SceneObject::Create("Players");
    // CreateObject hangs the new object below PlayersTransform, so the root has to exist by now.
    s_Registry->Local = CreateObject("LocalPlayer").Add<Players::LocalPlayer>();
    WebViewSystem::OnMainPageReloaded().Subscribe(LocalPlayer(), UpdateRovodi);
}

Players::LocalPlayer& LocalPlayer() {
    return *s_Registry->Local;
}

Players::LocalPlayer* FindLocalPlayer() {
    return s_Registry->Local.Get();
}

Engine::SceneObject& PlayersTransform() {
    return *s_Registry->PlayersTransform;
}

const std::map<uint16_t, Engine::Ref<RemotePlayer>>& Items() {
    return s_Registry->Items;
}

std::vector<Engine::Ref<RemotePlayer>>& PlayersInStream() {
    return s_Registry->PlayersInStream;
}

RemotePlayer& Create(uint16_t id, std::string name) {
    // Checked before the object is made, so that a refused id leaves no stray object in the scene.
    if (Items().contains(id))
        throw Error("There is already a player with the id {}", id);
    RemotePlayer& player = CreateObject(std::move(name)).Add<RemotePlayer>();
    player.SetID(id);
    player.Object().SetActive(false);
    s_Registry->Items.emplace(id, player);
    UpdateRovodi();
    return player;
}

void Remove(uint16_t id) {
    const auto found = Items().find(id);
    if (found == Items().end())
        return;
    // Comes before the erase: it takes the player out of its vehicle and the stream list and
    // destroys its object, which the map's entry still leads to.
    found->second->Remove(true);
    s_Registry->Items.erase(id);
    UpdateRovodi();
}

Player* Get(uint16_t id) {
    if (id == LocalPlayer().ID())
        return &LocalPlayer();
    return GetRemote(id);
}

RemotePlayer* GetRemote(uint16_t id) {
    const auto found = Items().find(id);
    return found != Items().end() && id != LocalPlayer().ID() ? found->second.Get() : nullptr;
}

RemotePlayer* GetNearest(const Vector3& point, float maxDistance) {
    RemotePlayer* nearest = nullptr;
    // The limit shrinks to the best distance so far. With a limit of 10 and players at 7, 9 and 4
    // metres, 7 is taken, 9 is refused and 4 is returned. Of two equally near ones the earlier in
    // the list stays.
    for (const Engine::Ref<RemotePlayer>& player : PlayersInStream()) {
        if (const float distance = Math::Distance(point, player->Object().Position()); distance < maxDistance) {
            nearest = player.Get();
            maxDistance = distance;
        }
    }
    return nearest;
}

} // namespace Drovik::Players::PlayersPool
