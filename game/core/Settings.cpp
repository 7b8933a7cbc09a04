/*
 * Holds the player's options in one shared state, loads them at startup and pushes them into the
 * screen, audio, world streaming and renderer. A save from the page is parsed first, then replaces
 * the whole set, is stored, applied and shown in the menu. The layout of on-screen controls
 * travels separately, as JSON in its own file. The getters return references into the state, so
 * what they show changes with the next save.
 */
#include "game/core/Settings.h"

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneLocal.h"
#include "game/core/Config.h"
#include "game/core/Menu.h"
#include "game/core/SettingsGraphics.h"
#include "game/core/SettingsOptions.h"
#include "game/core/update/ResourcesVersion.h"
#include "game/presentation/ambience/Clouds.h"
#include "game/services/Utils.h"
#include "game/webview/WebViewSystem.h"
#include "game/world/stream/WorldStream.h"

namespace Drovik::Settings {
namespace {

struct State {
    Options Current;
    int ModelsQuality = 0;
    std::optional<Json> Controls;
};

Engine::SceneLocal<State> s_State;

Path ControlsFile() {
    return Config::DataPath() / "Controls.json";
}

void LoadModelsQuality() {
    const Path file = Config::ResourcesPath() / "ModelsQuality.txt";
    // A missing file reads as "Low", which is index 0.
    s_State->ModelsQuality =
        Utils::ModelsQualityNameToIndex(std::filesystem::is_regular_file(file) ? Files::Read(file) : "Low");
}

void LoadControls() {
    // A layout that can't be read or parsed leaves `Controls` empty, and `Initialize` goes on to
    // apply the options.
    try {
        if (std::filesystem::exists(ControlsFile()))
            s_State->Controls = ParseJson(Files::Read(ControlsFile()));
    } catch (const std::exception& error) {
        Log::Warning("Ignoring {}: {}", ControlsFile().string(), error.what());
    }
}

void Apply() {
    const Options& options = Current();
    Engine::Screen::SetTargetFrameRate(options.FrameRate);
    Engine::Audio::SetMasterVolume(options.SoundsVolume);
    Engine::Screen::SetVSync(options.VSync);
    // Streaming reaches one cell size past the distance at which the camera culls: the default 0.4
    // * 500 gives 200 m plus a cell.
    WorldStream::SetDistance(options.DrawDistance + WorldCell::Size);
    WorldStream::RequestUpdate(UpdateRequestType::Complete);
    ApplyGraphics(options);
    UpdateClouds();
}

void Save(const Json& message) {
    // This throws on a bad message before anything has changed, so the old options stay in force
    // and in the preferences.
    Options options = ReadOptions(ObjectMember(message, "settings"), Current());
    // `Current()` refers to the state itself, so the channels must be compared before the new
    // options are moved in.
    if (options.UpdateChannel != Current().UpdateChannel)
        ResourcesVersion::Reset();
    s_State->Current = std::move(options);
    StoreOptions(Current());
    Apply();
    Menu::UpdateSettings();
}

/// Some pages send the layout with its quotes escaped once too often.
Json ParseControls(const std::string& text) {
    try {
        // The text is tried unchanged first, because a valid layout may hold escaped quotes of its
        // own. Only on failure does {\"a\":1} become {"a":1}; if that fails too, the error goes to
        // the caller.
        return ParseJson(text);
    } catch (const std::exception&) {
        return ParseJson(Text::Replace(text, "\\\"", "\""));
    }
}

void SaveControls(const Json& message) {
    Json controls = ParseControls(AsText(Member(message, "settings")));
    // The file comes first: if writing throws, the layout in memory is still the old one.
    Files::WriteAtomically(ControlsFile(), ToText(controls, 2));
    s_State->Controls = std::move(controls);
}

void ActivateDevelopmentMode(const Json&) {
    s_State->Current.UseDevelopmentMode = true;
    // `StoreOptions` doesn't write this key, so it has to be stored here to last beyond this run.
    Engine::Preferences::SetInt("Settings.UseDevelopmentMode", 1);
    Engine::Preferences::Save();
}

} // namespace

void Initialize() {
    LoadModelsQuality();
    // `Apply` reads the state, so the options must be loaded before it runs. The messages are
    // registered last, so a save builds on the loaded options.
    s_State->Current = LoadOptions();
    LoadControls();
    Apply();
    Engine::Screen::KeepAwake();
    Engine::Time::SetFixedDeltaTime(DefaultFixedTimestep);

    WebViewSystem::AddMessageEvent("saveSettings", Save);
    WebViewSystem::AddMessageEvent("saveControlsSettings", SaveControls);
    WebViewSystem::AddMessageEvent("activateDevelopmentMode", ActivateDevelopmentMode);
}

void UpdateClouds() {
    Clouds::SetActive(Current().QualityLevel != 0);
}

const Options& Current() {
    return s_State->Current;
}

int ModelsQuality() {
    return s_State->ModelsQuality;
}

const std::optional<Json>& Controls() {
    return s_State->Controls;
}

void ChangeUpdateChannel(std::string_view channel) {
    s_State->Current.UpdateChannel = channel;
    Engine::Preferences::SetString("Settings.UpdateChannel", channel);
    Engine::Preferences::Save();
}

void StopUsingRemoteWebView() {
    // Nothing is stored here; the preference keeps its value until the next `Save` writes the
    // page's choice.
    s_State->Current.UseRemoteWebView = false;
}

} // namespace Drovik::Settings
