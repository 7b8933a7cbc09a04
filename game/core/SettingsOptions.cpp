/*
 * Converts the options to and from the preferences and reads them from the page's message. Tables
 * pair a preference key with a member of `Options`, so loading and storing walk the same rows and
 * a new simple option needs only a new row. Loading is lenient and keeps the default for a bad
 * value, while reading the page is strict and throws. The page sends percentages and an
 * anti-aliasing index, where `Options` holds fractions, metres and samples.
 */
#include "game/core/SettingsOptions.h"

#include "engine/platform/Preferences.h"
#include "game/services/F.h"

namespace Drovik::Settings {
namespace {

namespace Preferences = Engine::Preferences;

// A stored rate below this is dropped for the default, while one from the page is raised: 10
// becomes 30 when loaded and 25 when saved from the page.
constexpr int MinFrameRate = 25;

// Graphics values in the page's units, except `AntiAliasing`, which is already in samples. The
// presets and `ReadOptions` fill it by position, so the order of the fields matters. No preset
// names `AntiAliasing`, so it is 0 unless the player customises.
struct Graphics {
    int FrameRate, Textures, Shadows;
    bool PostProcessing;
    float DrawDistancePercent, ResolutionPercent;
    int AntiAliasing = 0;
};

/// By quality level.
constexpr Graphics Presets[]{
    {30, 0, 0, false, 20, 60}, {30, 1, 1, true, 40, 70},   {30, 2, 2, true, 60, 80},
    {60, 2, 3, true, 80, 90},  {60, 2, 4, true, 100, 100},
};

template <class T>
struct Range {
    T Min, Max;
    // Both ends belong to the range. NaN fails both comparisons, so it is refused as well.
    bool Holds(T value) const { return value >= Min && value <= Max; }
};

// The upper ends are the last valid indices of the tables they guard, such as 4 for the five
// `Presets` and 3 for the four `AntiAliasingSteps`. They must change together with those tables.
constexpr Range<int> QualityLevels{0, 4}, TextureLevels{0, 2}, ShadowLevels{0, 4}, AntiAliasingIndices{0, 3};
constexpr Range<float> VolumePercents{0, 100}, DrawDistancePercents{1, 100}, ResolutionPercents{1, 200};

// Whatever it returns is within the range, so callers may use it as an array index at once.
template <class T>
T ReadWithin(const Json& page, std::string_view key, Range<T> range) {
    const T value = Read<T>(page, key);
    if (!range.Holds(value))
        throw Error("\"{}\" must be {} to {}, not {}", key, range.Min, range.Max, value);
    return value;
}

/// It becomes one segment of an address, and these would be a step or none.
bool IsChannel(std::string_view channel) {
    return !channel.empty() && channel != "." && channel != "..";
}

// Kept as the integers 1 and 0. `UseDevelopmentMode` has no row: it is loaded on its own, and
// `StoreOptions` leaves it alone.
constexpr std::pair<std::string_view, bool Options::*> Switches[]{
    {"Settings.CustomEnabled", &Options::CustomEnabled},
    {"Settings.VSync", &Options::VSync},
    {"Settings.PostProcessing", &Options::PostProcessing},
    {"Settings.UseJoystick", &Options::UseJoystick},
    {"Settings.UseNativeKeyboard", &Options::UseNativeKeyboard},
    {"Settings.UseRemoteWebView", &Options::UseRemoteWebView},
};

// The anti-aliasing range only bounds the sample count; 3 passes here, and `LoadOptions` turns it
// down afterwards.
constexpr std::tuple<std::string_view, int Options::*, Range<int>> Integers[]{
    {"Settings.QualityLevel", &Options::QualityLevel, QualityLevels},
    {"Settings.TexturesQuality", &Options::TexturesQuality, TextureLevels},
    {"Settings.ShadowsQuality", &Options::ShadowsQuality, ShadowLevels},
    {"Settings.AntiAliasing", &Options::AntiAliasing, {0, AntiAliasingSteps.back()}},
    {"Settings.FrameRate", &Options::FrameRate, {MinFrameRate, INT_MAX}},
};

/// Stored as a fraction of the last value in the row.
constexpr std::tuple<std::string_view, float Options::*, Range<float>, float> Fractions[]{
    {"Settings.Resolution", &Options::Resolution, ResolutionPercents, 1},
    {"Settings.SoundsVolume", &Options::SoundsVolume, VolumePercents, 1},
    {"Settings.DrawDistance", &Options::DrawDistance, DrawDistancePercents, MaxDrawDistance},
};

} // namespace

int Options::AntiAliasingIndex() const {
    // `LoadOptions` takes a negative result to mean that the count isn't one of the steps.
    return F::IndexOf(AntiAliasingSteps, AntiAliasing);
}

int Options::Capacity() const {
    // The defaults give 4 for distance, 10 for resolution, 1 for textures, 3 for shadows, 0 for
    // anti-aliasing and 3 for post-processing, 21 in all.
    const int perFrame = RoundTo(DrawDistance / MaxDrawDistance * 10) + RoundTo(Resolution * 10) + TexturesQuality +
                         3 * ShadowsQuality + 5 * AntiAliasing + (PostProcessing ? 3 : 0);
    // The frame rate counts in whole steps of 30, by integer division: 59 counts once, 60 twice.
    // The product is a double because the rate has no practical upper limit and could overflow an
    // int.
    return TruncateTo(static_cast<double>(perFrame) * static_cast<int>(FrameRate / 30));
}

Options LoadOptions() {
    Options options;
    // The default doubles as the fallback, so a missing key changes nothing. A stored number other
    // than 1 means off.
    for (const auto& [key, field] : Switches)
        options.*field = Preferences::GetInt(key, options.*field) == 1;
    for (const auto& [key, field, range] : Integers) {
        if (const int value = Preferences::GetInt(key, options.*field); range.Holds(value))
            options.*field = value;
    }
    for (const auto& [key, field, percents, whole] : Fractions) {
        // The fallback of -1 lies outside all the percentage ranges, so a missing key keeps the
        // default. A stored draw distance of 0.4 is checked as 40 percent and becomes 0.4 * 500 =
        // 200 m.
        if (const float fraction = Preferences::GetFloat(key, -1); percents.Holds(fraction * 100))
            options.*field = fraction * whole;
    }
    // The range check let through counts between the steps, which have no index to show on the
    // page.
    if (options.AntiAliasingIndex() < 0)
        options.AntiAliasing = 0;
    if (auto channel = Preferences::GetString("Settings.UpdateChannel", ""); IsChannel(channel))
        options.UpdateChannel = std::move(channel);
    options.RemoteWebViewAddress = Preferences::GetString("Settings.RemoteWebViewAddress", "");
    options.UseDevelopmentMode = Preferences::GetInt("Settings.UseDevelopmentMode", 0) == 1;
    return options;
}

void StoreOptions(const Options& options) {
    for (const auto& [key, field] : Switches)
        Preferences::SetInt(key, options.*field);
    for (const auto& [key, field, range] : Integers)
        Preferences::SetInt(key, options.*field);
    // The inverse of loading: 200 m is stored as 200 / 500 = 0.4.
    for (const auto& [key, field, percents, whole] : Fractions)
        Preferences::SetFloat(key, options.*field / whole);
    Preferences::SetString("Settings.UpdateChannel", options.UpdateChannel);
    Preferences::SetString("Settings.RemoteWebViewAddress", options.RemoteWebViewAddress);
    Preferences::Save();
}

// It works on its own copy, so a throw halfway leaves the caller's options whole. What the page
// doesn't send, `UseDevelopmentMode`, passes through unchanged.
Options ReadOptions(const Json& page, Options options) {
    options.CustomEnabled = Read<bool>(page, "customEnabled");
    options.QualityLevel = ReadWithin(page, "graphicsQuality", QualityLevels);

    // Read even when a preset is in use, so a missing or bad index always fails the message. Index
    // 2 means 4 samples.
    const int antiAliasing = AntiAliasingSteps[ReadWithin(page, "antiAliasing", AntiAliasingIndices)];
    // The level was checked above, so the index is valid. Custom values then replace the preset as
    // a whole, not field by field.
    Graphics graphics = Presets[options.QualityLevel];
    if (options.CustomEnabled) {
        graphics = {Read<int>(page, "maxFPS"),
                    ReadWithin(page, "texturesQuality", TextureLevels),
                    ReadWithin(page, "shadowsQuality", ShadowLevels),
                    Read<bool>(page, "postProcessing"),
                    ReadWithin(page, "drawDistance", DrawDistancePercents),
                    ReadWithin(page, "resolution", ResolutionPercents),
                    antiAliasing};
    }
    // "maxFPS" is read without a range because it is raised to the minimum here.
    options.FrameRate = std::max(graphics.FrameRate, MinFrameRate);
    options.TexturesQuality = graphics.Textures;
    options.ShadowsQuality = graphics.Shadows;
    options.PostProcessing = graphics.PostProcessing;
    options.DrawDistance = graphics.DrawDistancePercent / 100 * MaxDrawDistance;
    options.Resolution = graphics.ResolutionPercent / 100;
    options.AntiAliasing = graphics.AntiAliasing;

    options.SoundsVolume = ReadWithin(page, "soundsVolume", VolumePercents) / 100;
    options.VSync = Read<bool>(page, "vSync");
    options.UseJoystick = Read<bool>(page, "useJoystick");
    options.UseNativeKeyboard = Read<bool>(page, "useNativeKeyboard");
    options.UseRemoteWebView = Read<bool>(page, "customInterfaces");
    options.RemoteWebViewAddress = Read<std::string>(page, "customInterfacesAddress");
    options.UpdateChannel = Read<std::string>(page, "updateChannel");
    if (!IsChannel(options.UpdateChannel))
        throw Error("\"{}\" can't be an update channel", options.UpdateChannel);
    return options;
}

} // namespace Drovik::Settings
