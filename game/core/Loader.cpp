#include "game/core/Loader.h"

#include "engine/assets/Catalog.h"
#include "engine/async/Waits.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneLocal.h"
#include "game/core/Config.h"
#include "game/core/Game.h"
#include "game/core/Settings.h"
#include "game/core/Version.h"
#include "game/core/update/ResourceUpdate.h"
#include "game/core/update/ResourcesVersion.h"
#include "game/data/DataFile.h"
#include "game/data/animations/Animations.h"
#include "game/data/definitions/DefinitionDatabase.h"
#include "game/data/items/ItemsData.h"
#include "game/services/Utils.h"
#include "game/vehicles/VehicleManager.h"
#include "game/vehicles/handling/Handlings.h"
#include "game/vehicles/parts/VehicleLights.h"
#include "game/vehicles/sound/EngineSound.h"
#include "game/webview/WebViewSystem.h"
#include "game/world/World.h"
#include "game/world/objects/Placements.h"

namespace Drovik {
namespace {

using Engine::Task;

struct Progress {
    Engine::Event<> OnLoadingFinished;
    std::vector<std::string> NeedLoadingModules{"Main", "WebView"};
    bool LoadedCatalogs = false;
};

Engine::SceneLocal<Progress> s_Progress;

Task<> StepLoadItemInfo() {
    const auto main = co_await LoadDataFile("Assets/Data/Main.json");
    co_await DefinitionDatabase::Load(main->Root);

    std::vector<Task<>> files;
    for (const Json& name : ArrayMember(main->Root, "placements"))
        files.push_back(Placements::LoadFile(As<std::string>(name)));
    co_await Engine::WhenAll(std::move(files));
}

/// The data tables, in the order they depend on each other.
std::vector<Task<> (*)()> LoadingSteps() {
    return {
        Animations::Load,
        StepLoadItemInfo,
        ItemsData::Load,
        Handlings::Load,
        Vehicles::VehicleAnimationGroup::LoadAll,
        Vehicles::VehicleManager::LoadSounds,
        Vehicles::VehicleLights::Initialize,
        [] { return World::RoadGraph().Load(); },
    };
}

void DeletePhotos() {
    std::filesystem::remove_all(Config::ResourcesPath() / "webview/photo");
}

} // namespace

Engine::Event<>& Loader::OnLoadingFinished() {
    return s_Progress->OnLoadingFinished;
}

void Loader::OnModuleLoaded(std::string_view name) {
    if (std::erase(s_Progress->NeedLoadingModules, name) > 0 && s_Progress->NeedLoadingModules.empty())
        s_Progress->OnLoadingFinished.Raise();
}

void Loader::OnCatalogsLoaded() {
    s_Progress->LoadedCatalogs = true;
}

Task<> Loader::WaitForLoadedCatalogs() {
    co_await Engine::WaitUntil([] { return s_Progress->LoadedCatalogs; });
}

Task<> Loader::ShowError(std::string reason) {
    // If it is the main page that failed, the loading page is still on the screen.
    if (WebViewSystem::AskedFor() == LoadingType::BuiltIn)
        co_await WebViewSystem::WaitForLoading(LoadingType::BuiltIn);
    WebViewSystem::Run(
        "interface('Loading').state = 'custom'; interface('Loading').stateText = 'Произошла ошибка<br>{}';",
        Text::EscapeHtml(reason));
}

const Json* Loader::GetVersionConfig(const Json& config, std::string_view applicationVersion) {
    if (!config.is_object())
        throw Error("The configuration is not a JSON object");
    for (const auto& entry : config.items()) {
        if (Version(entry.key()) <= Version(applicationVersion))
            return &entry.value();
    }
    return nullptr;
}

void Loader::Start() {
    WebViewSystem::Initialize();
    Watch(LoadConfig());
}

Task<> Loader::Watch(Task<> stage) {
    try {
        co_await stage;
    } catch (const std::exception& error) {
        LogException(std::current_exception());
        ShowError(error.what());
    }
}

Task<> Loader::LoadConfig() {
    const Json config = ParseJson(co_await RequestWebConfig());
    const Json* entry = GetVersionConfig(config, Config::ApplicationVersion());
    if (!entry)
        throw Error("Не удалось загрузить конфигурацию");
    Game::MainInfo() = *entry;

    const int localVersion = ResourcesVersion::ReadOrCreate();
    co_await WebViewSystem::WaitForLoading(LoadingType::BuiltIn);

    const Json& platform = ObjectMember(*entry, Config::Platform);
    const auto required = Read<std::string>(platform, "version");
    if (Version(Config::ApplicationVersion()) < Version(required)) {
        WebViewSystem::Run("App.$children[0].showAlert('{}')", required);
        co_return;
    }

    const int version = Read<int>(platform, "resourcesVersion");
    if (localVersion < version || ResourceUpdate::WasCutShort())
        Object().Add<ResourceUpdate>(Read<std::string>(*entry, "cdn"), version).OnFinish.Subscribe(*this, [this] {
            Watch(StartLoading());
        });
    else
        co_await StartLoading();
}

Task<std::string> Loader::RequestWebConfig() {
    constexpr int Attempts = 6, AttemptsOnStoredChannel = 3;
    for (int attempt = 1;; ++attempt) {
        if (attempt > AttemptsOnStoredChannel && Settings::Current().UpdateChannel != Settings::MainChannel)
            Settings::ChangeUpdateChannel(Settings::MainChannel);
        try {
            co_return co_await Utils::WebClient().GetText(
                fmt::format("{}/projects/tevlor/{}/info.json", Config::ServerAddress(),
                            Text::PercentEncode(Settings::Current().UpdateChannel)));
        } catch (const Error&) {
            if (attempt == Attempts)
                throw;
        }
    }
}

Task<> Loader::StartLoading() {
    if (const Path mods = Config::ResourcesPath() / "catalog_mods.hash"; std::filesystem::exists(mods))
        co_await Engine::Catalog::Load(mods);
    co_await Engine::Catalog::Load(Config::ResourcesPath() / "catalog_resources.hash");
    OnCatalogsLoaded();
    DeletePhotos();
    co_await LoadSteps();
}

Task<> Loader::LoadSteps() {
    Log::Info("Started game loading");
    const double start = Engine::Time::Now(Engine::Clock::Real);
    for (const auto step : LoadingSteps()) {
        co_await Engine::NextFrame();
        co_await step();
    }
    WebViewSystem::Load(LoadingType::Main);
    Vehicles::EngineSound::Initialize();
    Log::Info("Game loading finished in {:.3f} seconds", Engine::Time::Now(Engine::Clock::Real) - start);
    OnModuleLoaded("Main");
}

} // namespace Drovik
