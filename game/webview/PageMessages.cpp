/*
 * Answers the messages that the page sends: each handler reads its values from the JSON, or from
 * the split text parts, and acts on the local player, the network, the HUD, the device or the
 * page. Register ties the handlers to their names at the bridge, which calls them as messages come
 * in. Replies go back to the page as scripts. The two handlers that wait are coroutines and take
 * their message by value, since the bridge's own is only valid during the call. Between messages
 * only the open text prompt is kept.
 */
#include "game/webview/PageMessages.h"

#include "engine/async/Jobs.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Device.h"
#include "engine/platform/TextPrompt.h"
#include "engine/platform/WpeWebView.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneLocal.h"
#include "game/core/Config.h"
#include "game/core/Game.h"
#include "game/core/LayerManager.h"
#include "game/core/Settings.h"
#include "game/net/NetworkClient.h"
#include "game/net/Scripting.h"
#include "game/players/PlayersPool.h"
#include "game/players/abilities/Aiming.h"
#include "game/players/characters/Character.h"
#include "game/presentation/hud/MiniMap.h"
#include "game/presentation/hud/UI.h"
#include "game/services/Utils.h"
#include "game/vehicles/BaseVehicle.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik::PageMessages {
namespace {

using Engine::Task;
using Engine::TextPrompt;

// Empty while no prompt is open. OpenKeyboard fills and clears it, and ShowKeyboard looks at it so
// as not to ask for a second one.
Engine::SceneLocal<std::optional<TextPrompt>> s_TouchKeyboard;

// Without a connection the message is dropped before its members are read.
void SendClientEvent(const Json& message) {
    if (Game::Network().State() == Network::NetworkState::Connected)
        Network::Scripting::SendEvent(Read<Network::ScriptingEvent>(message, "event"), ArrayMember(message, "args"));
}

void SendChatInput(const Json& message) {
    WebViewSystem::SendChatInput(Read<std::string>(message, "text"));
}

void SetCursorStatus(const Json& message) {
    const bool visible = Read<bool>(message, "status");
    Game::ChangeCursorVisible(visible, visible ? Engine::CursorLockMode::Confined : Engine::CursorLockMode::Locked);
}

void SendKeyEvent(const Json& message) {
    WebViewSystem::OnReceiveKeyEvent().Raise(Read<std::string>(message, "keyName"));
}

/// Before the body has started there is nothing to aim with, and the page sends it again when it shows its controls.
void SetAimMode(const Json& message) {
    const bool status = Read<bool>(message, "status");
    Players::Character* body = Players::PlayersPool::LocalPlayer().Controller();
    if (body && body->Started())
        body->GetAbility<Players::Aiming>()->IsMobileAimMode = status;
}

void NextWeapon(const Json&) {
    Players::PlayersPool::LocalPlayer().Items.NextWeapon();
}

// The page's map is flat, so its y is the world's z. A ray from high above finds the height: a
// click at (120, -40) starts at (120, 3000, -40), and ground at height 12 puts the marker at (120,
// 13.5, -40).
void OnMapClick(const Json& message) {
    constexpr float RayHeight = 3000, MarkerHeight = 1.5f;
    constexpr Engine::LayerMask Ground = Engine::MaskOf(LayerManager::Default, LayerManager::Water);
    const Json& position = ObjectMember(message, "position");
    Vector3 marker(Read<float>(position, "x"), RayHeight, Read<float>(position, "y"));
    const auto hit = Engine::Physics::Raycast(marker, -Math::Up, Math::Infinity, {.Layers = Ground});
    // With neither ground nor water below the point, the marker lies at height 0 and is still
    // sent.
    marker.y = hit ? hit->Point.y + MarkerHeight : 0;

    auto data = Network::PacketData::Create();
    data.WriteVector3(marker);
    Game::Network().SendRPC(Network::RPC_Type::MapMarker, data, Network::PacketPriority::HIGH_PRIORITY,
                            Network::PacketReliability::RELIABLE);
    UI::MiniMap().SetWaypoint(marker);
}

// Parts 1 and 2 are the tap's place in the viewport. A tap that hits nothing within reach, or
// something that is neither a remote player nor a vehicle, sends no event.
void OnScreenTap(std::span<const std::string_view> parts) {
    constexpr float Reach = 10;
    constexpr int PlayerKind = 1, VehicleKind = 2;
    constexpr Engine::LayerMask Tappable =
        Engine::MaskOf(LayerManager::Default, LayerManager::Ped, LayerManager::Vehicle, LayerManager::VehicleMesh);
    // The index is tested before the part is parsed, so a message that is too short throws the
    // same error as one with a malformed number.
    const auto number = [&](size_t index) {
        const std::optional<float> value = index < parts.size() ? ParseNumber<float>(parts[index]) : std::nullopt;
        if (!value)
            throw Error("Part {} of a screen tap is no number", index);
        return *value;
    };
    const Engine::Ref<Engine::Camera> camera = Engine::Camera::Main();
    const auto ray = camera->ViewportPointToRay({number(1), number(2)});
    const auto hit = Engine::Physics::Raycast(ray.Origin, ray.Direction, Reach, {.Layers = Tappable});
    if (!hit)
        return;
    // A collider can be just a piece of a larger body, so the body's object is preferred for the
    // lookups below.
    const Engine::SceneObject& object = hit->Body() ? hit->Body()->Object() : hit->Collider->Object();
    const auto select = [](int kind, uint16_t id) {
        Network::Scripting::SendEvent(Network::ScriptingEvent::ExecutePublic, {"OnEntitySelected", kind, id});
    };
    if (const auto* player = object.Get<Players::RemotePlayer>())
        select(PlayerKind, player->ID());
    else if (const auto* vehicle = object.Get<Vehicles::BaseVehicle>())
        select(VehicleKind, vehicle->ID);
}

void RequestUpdatePosition(const Json&) {
    const Vector3 position = Players::PlayersPool::LocalPlayer().Object().Position();
    // The height goes last, as the page's map has x and y on the ground: a position of (10, 5, 30)
    // is sent as 10, 30, 5.
    WebViewSystem::Run("window.onUpdateLocalPosition({}, {}, {})", position.x, position.z, position.y);
}

void OpenLink(const Json& message) {
    Engine::Device::OpenLink(Read<std::string>(message, "link"));
}

// A request that comes while a prompt is open is ignored, so there is one prompt at a time and its
// first text stands.
Task<> OpenKeyboard(Json message) {
    if (*s_TouchKeyboard)
        co_return;
    // The reference stays good over the wait, since the check above keeps others from replacing
    // the prompt and the reset comes last.
    const TextPrompt& keyboard = s_TouchKeyboard->emplace(Read<std::string>(message, "text"));
    co_await Engine::WaitUntil([&] { return keyboard.GetStatus() != TextPrompt::Status::Visible; });
    // Only a prompt that ended as Done hands over its text; the page is told to hide its keyboard
    // however it ended.
    if (keyboard.GetStatus() == TextPrompt::Status::Done)
        WebViewSystem::Run("window.nativeKeyboardInput('{}')", keyboard.Text());
    WebViewSystem::ExecuteJavaScript("window.hideKeyboard()");
    // Clearing the slot destroys the prompt, so it has to follow the last use of `keyboard`. It
    // also lets the next request through.
    s_TouchKeyboard->reset();
}

void ExitGame(const Json&) {
    Engine::Scene::Current().Quit();
}

// Names come from the page, so each is checked before it is joined to the folder. One refused name
// throws, and the photos read before it are discarded with it.
std::vector<Engine::HttpRequest::FormFile> ReadPhotos(const Path& folder, const std::vector<std::string>& names) {
    std::vector<Engine::HttpRequest::FormFile> photos;
    for (const std::string& name : names) {
        if (!Files::IsSafeRelativePath(name))
            throw Error("Refused to send {}, which is outside the page's folder", name);
        photos.push_back({"photo", "photo.png", "image/png", Files::Read(folder / name)});
    }
    return photos;
}

Task<> SendPhotos(Json message) {
    const auto requestType = Read<std::string>(message, "requestType");
    Engine::HttpRequest request{.Address = Read<std::string>(message, "url")};
    for (const auto& header : ObjectMember(message, "headers").items())
        request.Headers.emplace_back(header.key(), AsText(header.value()));
    // The job gets the folder and the names by value and so depends on nothing of this coroutine
    // while it runs. The request is sent only after all files have been read.
    request.Form = co_await Engine::RunJob(
        [folder = Config::ResourcesPath() / "webview", names = Read<std::vector<std::string>>(message, "files")] {
            return ReadPhotos(folder, names);
        });

    const Engine::HttpResponse response = co_await Utils::WebClient().Send(std::move(request));
    // The request type goes back unchanged, so that the page can tell which request the answer
    // belongs to. The status is filled in as a bare number, the two texts between quotes.
    WebViewSystem::Run("window.onSendPhotosResponse('{}', {}, '{}')", requestType, response.Status, response.Body);
}

} // namespace

// The names must be new to the bridge, which throws on a duplicate, so this runs once for each
// bridge. Only "onScreenTap" is a text message; its handler gets parts, not JSON.
void Register() {
    WebViewSystem::AddMessageEvent("sendClientEvent", SendClientEvent);
    WebViewSystem::AddMessageEvent("sendChatInput", SendChatInput);
    WebViewSystem::AddMessageEvent("setCursorStatus", SetCursorStatus);
    WebViewSystem::AddMessageEvent("sendKeyEvent", SendKeyEvent);
    WebViewSystem::AddMessageEvent("setAimMode", SetAimMode);
    WebViewSystem::AddMessageEvent("nextWeapon", NextWeapon);
    WebViewSystem::AddMessageEvent("requestUpdatePosition", RequestUpdatePosition);
    WebViewSystem::AddMessageEvent("openLink", OpenLink);
    WebViewSystem::AddMessageEvent("openKeyboard", OpenKeyboard);
    WebViewSystem::AddMessageEvent("onMapClick", OnMapClick);
    WebViewSystem::AddTextMessageEvent("onScreenTap", OnScreenTap);
    WebViewSystem::AddMessageEvent("exitGame", ExitGame);
    WebViewSystem::AddMessageEvent("sendPhotos", SendPhotos);
}

// Both ways first note the focused element in `currentKeyboardInput`. For the platform's keyboard
// the page then posts "openKeyboard" with that element's present text, which comes back to
// OpenKeyboard; if a prompt is open already, nothing happens.
void ShowKeyboard() {
    if (!Settings::Current().UseNativeKeyboard) {
        WebViewSystem::ExecuteJavaScript(
            "window.currentKeyboardInput = document.activeElement;window.showKeyboard('game');");
    } else if (!*s_TouchKeyboard) {
        // Run formats its script, so the object's braces are doubled here; the script above goes
        // out unformatted.
        WebViewSystem::Run("window.currentKeyboardInput = document.activeElement;window.showKeyboard('native');"
                           "window.{}.postMessage({{type: 'openKeyboard', text: window.currentKeyboardInput.value}});",
                           Engine::WebViewEngineName);
    }
}

} // namespace Drovik::PageMessages
