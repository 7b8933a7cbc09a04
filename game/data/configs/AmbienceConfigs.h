#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"

/// Assets. The curves and gradients run over `WorldTime::SolarTime`, but those of the moon's light over `LunarTime`.
namespace Drovik {

struct LightingConfig {
    static std::shared_ptr<LightingConfig> Decode(const Path& file);

    Curve SunIntesityCurve;
    Gradient SunColorGradient;
    Curve MoonIntesityCurve;
    Gradient MoonColorGradient;
    Gradient AmbientSkyColorGradient;
    Curve AmbientIntensityCurve;
};

struct CloudsSettings {
    Gradient Color;
    float Height = 0; ///< metres
};

struct SkyConfig {
    static std::shared_ptr<SkyConfig> Decode(const Path& file);

    /// From straight down to straight up, on the sun's side and on the other.
    std::array<Gradient, 6> FrontColorGradients, BackColorGradients;
    /// The heights of the four inner colours, as the sine of the elevation.
    std::array<float, 4> FrontBackDistribution{};
    float Intensity = 1;
    Curve IntensityCurve, MieScatteringIntensityCurve, StarIntensityCurve;
    Gradient SunDiscColorGradient, MoonColorGradient;
    float MoonPhase = 0;               ///< 0 is full, -1 and 1 are new
    float MoonScale = 0, SunScale = 0; ///< radii, in radians
    /// Addresses; each may be empty.
    std::string StarsTexture, SunTexture, MoonTexture;
    CloudsSettings Clouds;
};

struct WeatherCloudsSettings {
    float Brightness = 1;
    float Alpha = 1;
};

struct WeatherConfig {
    static std::shared_ptr<WeatherConfig> Decode(const Path& file);

    float DirectLightIntensity = 1;
    float AmbientIntensityModifier = 1;
    WeatherCloudsSettings Clouds;
};

template <class Config>
Engine::Asset<Config> LoadAmbienceConfig(std::string_view name) {
    return Engine::Asset<Config>::Load(fmt::format("Assets/Configs/Ambience/{}.asset", name));
}

} // namespace Drovik
