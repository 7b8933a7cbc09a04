#include "game/core/Game.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/core/Config.h"
#include "game/core/Loader.h"
#include "game/core/Menu.h"
#include "game/core/Settings.h"
#include "game/core/Systems.h"
#include "game/core/input/EngineInput.h"
#include "game/data/models/ModelData.h"
#include "game/physics/CollisionMatrix.h"
#include "game/players/PlayersPool.h"
#include "game/presentation/ambience/Clouds.h"
#include "game/presentation/ambience/Lighting.h"
#include "game/presentation/ambience/Weathers.h"
#include "game/presentation/ambience/WorldTime.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/presentation/hud/UI.h"
#include "game/services/Intervals.h"
#include "game/vehicles/VehicleManager.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/vehicles/effects/TireEffects.h"
#include "game/voice/VoiceChat.h"
#include "game/webview/WebViewSystem.h"
#include "game/world/entities/ActorsPool.h"
#include "game/world/entities/NPC.h"
#include "game/world/entities/PickupPool.h"
#include "game/world/entities/Text3DLabelPool.h"
#include "game/world/stream/WorldStream.h"
#include "game/world/water/Waves.h"

namespace Drovik {
namespace {

Engine::Ref<Game> s_Instance;
Engine::Ref<Engine::SceneObject> s_MapTransform;

} // namespace

Game& Game::Instance() {
    return *s_Instance;
}

Engine::SceneObject& Game::MapTransform() {
    if (!s_MapTransform)
        s_MapTransform = Engine::SceneObject::Create("Map");
    return *s_MapTransform;
}

void Game::OnCreate() {
    Log::Info("Starting the game v{}", Config::ApplicationVersion());
    s_Instance = this;
    m_LastScreenSize = Engine::Screen::Size();
    m_MainCamera = Engine::Camera::Main()->Object().Get<Drovik::MainCamera>();
    m_Input = Object().Get<EngineInput>();

    ApplyCollisionMatrix();
    Settings::Initialize();
    RegisterModelData();
    WorldStream::Initialize();
    Systems::Create();
    CreateManagers();

    Loader::OnLoadingFinished().Subscribe(*this, &Game::OnLoadingFinished);
    WebViewSystem::RegisterChatCommandEvent({"/q", "/quit"}, [](auto) { Engine::Scene::Current().Quit(); });
    std::filesystem::create_directories(Config::DataPath());
}

void Game::CreateManagers() {
    Engine::SceneObject::Create("Tire Effects", &Object()).Add<Vehicles::TireEffects>();
    Engine::SceneObject::Create("Lighting", &Object()).Add<Lighting>();
    Engine::SceneObject::Create("World Time", &Object()).Add<WorldTime>();
    Engine::SceneObject::Create("Weathers", &Object()).Add<Ambience::Weathers>();
    Engine::SceneObject::Create("Clouds", &Object()).Add<Clouds>();
    // Before loading ends, when it hands its handlers to the network.
    Engine::SceneObject& voice = Engine::SceneObject::Create("Voice Chat", &Object());
    voice.Add<Voice::AudioRecord>();
    voice.Add<Voice::AudioPlayback>();
    voice.Add<Voice::VoiceChat>();
}

void Game::FixedUpdate() {
    WorldStream::Update(WorldTime::TimeOfDay());
}

void Game::Update() {
    if (std::exchange(m_LastScreenSize, Engine::Screen::Size()) != Engine::Screen::Size())
        m_OnScreenResize.Raise();
    Intervals::Update();
    Tidewell::Buoyancy::SetCustomTime(static_cast<float>(Engine::Time::Now()));
}

void Game::OnLoadingFinished() {
    Vehicles::VehicleManager::Initialize();
    Players::PlayersPool::Initialize();
    Vehicles::VehiclesPool::Initialize();
    Entities::PickupPool::Initialize();
    Entities::Text3DLabelPool::Initialize();
    Entities::ActorsPool::Initialize();
    Entities::NPC::Initialize();
    MainCamera().SetMode(CameraMode::None);
    Menu::Load();
    Menu::Open();
}

void Game::StartGame() {
    WebViewSystem::AddChatMessage("{FFFFFF}Drovik Rovodi", WebViewSystem::NoticeColor);
    UI::Background().SetActive(false);
}

void Game::ChangeCursorVisible(bool visible, Engine::CursorLockMode lockMode) {
    Engine::Screen::SetCursor(visible, lockMode);
    Controls().SetPlayEnabled(!visible);
}

void Game::Warn(const std::string& text) const {
    constexpr std::string_view WarningColor = "FFC04D";
    if (SendWarningsInChat)
        WebViewSystem::AddChatMessage(text, WarningColor);
    else
        Log::Warning("{}", text);
}

} // namespace Drovik
