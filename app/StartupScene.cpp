#include "app/StartupScene.h"

#include "engine/audio/Audio.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/core/AutoLogin.h"
#include "game/core/Game.h"
#include "game/core/Loader.h"
#include "game/core/input/EngineInput.h"
#include "game/net/NetworkClient.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/presentation/hud/UI.h"
#include "game/services/BuildLogs.h"
#include "game/webview/elements/NativeElements.h"

namespace Drovik {

using Engine::SceneObject;

/// Where the camera stands until it has a target or the server places it.
const Vector3 FirstViewpoint{0, 20, -40};

void CreateStartupScene(ClientConfig config, WebViewSystem::Factory createWebView) {
    Config::Use(std::move(config));
    SceneObject::Create("Logs").Add<BuildLogs>();
    Engine::Preferences::Open(Config::Client().DataFolder / "Preferences.json");
    SceneObject& camera = SceneObject::Create("Main Camera");
    camera.SetPose(FirstViewpoint, Math::Euler(8, 0, 0));
    camera.Add<Engine::Camera>().FieldOfView = MainCamera::DefaultFieldOfView;
    camera.Add<MainCamera>();
    camera.Add<Engine::AudioListener>();

    // The end of loading is announced in the order of creation, and the others rely on the game hearing it first.
    SceneObject& root = SceneObject::Create("Game");
    root.Add<EngineInput>(Config::Client().VirtualInput);
    root.Add<Game>();
    root.Add<AutoLogin>(Config::Client().AutoLogin);

    SceneObject::Create("Network").Add<Network::NetworkClient>();
    SceneObject::Create("UI").Add<UI>();
    SceneObject& pageElements = SceneObject::Create("Native Elements");
    pageElements.Add<Engine::Ui::Document>(UI::Height);
    pageElements.Add<NativeElements>();
    SceneObject::Create("Web View").Add<WebViewSystem>(std::move(createWebView));
    SceneObject::Create("Loader").Add<Loader>();
}

} // namespace Drovik
