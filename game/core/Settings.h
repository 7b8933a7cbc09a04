#pragma once

#include "engine/base/Json.h"

#include <array>
#include <optional>
#include <string>

/// The player's options: stored in the preferences, edited on the settings page, applied to the engine.
namespace Drovik::Settings {

constexpr std::array AntiAliasingSteps{0, 2, 4, 8};
constexpr float MaxDrawDistance = 500; ///< metres
constexpr float DefaultFixedTimestep = 0.03f;
constexpr std::string_view MainChannel = "main";

/// The initial values are the defaults.
struct Options {
    bool CustomEnabled = false; ///< otherwise saving takes the graphics values from the quality level's preset
    bool VSync = true;
    int QualityLevel = 1;    ///< 0..4
    int TexturesQuality = 1; ///< 0..2
    int ShadowsQuality = 1;  ///< 0 (none)..4
    int AntiAliasing = 0;    ///< samples, one of `AntiAliasingSteps`
    float Resolution = 1;    ///< render scale, before the quality level's own factor
    float SoundsVolume = 1;
    int FrameRate = 30;
    float DrawDistance = 0.4f * MaxDrawDistance; ///< metres
    bool PostProcessing = true;
    bool UseJoystick = false; ///< only the page cares
    bool UseNativeKeyboard = false;
    bool UseRemoteWebView = false; ///< in development mode, load the main page from `RemoteWebViewAddress`
    std::string RemoteWebViewAddress;
    std::string UpdateChannel{MainChannel};
    bool UseDevelopmentMode = false;

    int AntiAliasingIndex() const;
    /// The performance score that the page shows.
    int Capacity() const;
};

/// Loads and applies the options, and registers the page's messages.
void Initialize();

const Options& Current();
/// From "ModelsQuality.txt": 0 low, 1 medium, -1 unknown.
int ModelsQuality();
/// The page's layout of on-screen controls; only the page knows what is in it.
const std::optional<Json>& Controls();

/// Shows the clouds on every quality level but the lowest.
void UpdateClouds();

void ChangeUpdateChannel(std::string_view channel);
/// For this run only.
void StopUsingRemoteWebView();

} // namespace Drovik::Settings
