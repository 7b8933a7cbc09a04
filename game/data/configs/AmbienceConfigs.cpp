/*
 * Decodes lighting, sky and weather settings, each from its own JSON file into a new shared
 * object. Members are looked up by key. Textures have a fallback and the "Clouds" sections may be
 * absent, in which case the defaults of the structs remain.
 */
#include "game/data/configs/AmbienceConfigs.h"

#include "engine/math/MathJson.h"

namespace Drovik {

std::shared_ptr<LightingConfig> LightingConfig::Decode(const Path& file) {
    const Json json = ParseJson(Files::Read(file));
    // Designated initialisers have to follow the order in which the struct declares its members.
    // The keys are matched as text, "SunIntesityCurve" included, so changing one here means
    // changing the assets too.
    return std::make_shared<LightingConfig>(
        LightingConfig{.SunIntesityCurve = Read<Curve>(json, "SunIntesityCurve"),
                       .SunColorGradient = Read<Gradient>(json, "SunColorGradient"),
                       .MoonIntesityCurve = Read<Curve>(json, "MoonIntesityCurve"),
                       .MoonColorGradient = Read<Gradient>(json, "MoonColorGradient"),
                       .AmbientSkyColorGradient = Read<Gradient>(json, "AmbientSkyColorGradient"),
                       .AmbientIntensityCurve = Read<Curve>(json, "AmbientIntensityCurve")});
}

std::shared_ptr<SkyConfig> SkyConfig::Decode(const Path& file) {
    const Json json = ParseJson(Files::Read(file));
    // Each side has six colours but only four heights are read, because the first and last colours
    // stand at straight down and straight up.
    auto config = std::make_shared<SkyConfig>(
        SkyConfig{.FrontColorGradients = Read<std::array<Gradient, 6>>(json, "FrontColorGradients"),
                  .BackColorGradients = Read<std::array<Gradient, 6>>(json, "BackColorGradients"),
                  .FrontBackDistribution = Read<std::array<float, 4>>(json, "FrontBackDistribution"),
                  .Intensity = Read<float>(json, "Intensity"),
                  .IntensityCurve = Read<Curve>(json, "IntensityCurve"),
                  .MieScatteringIntensityCurve = Read<Curve>(json, "MieScatteringIntensityCurve"),
                  .StarIntensityCurve = Read<Curve>(json, "StarIntensityCurve"),
                  .SunDiscColorGradient = Read<Gradient>(json, "SunDiscColorGradient"),
                  .MoonColorGradient = Read<Gradient>(json, "MoonColorGradient"),
                  .MoonPhase = Read<float>(json, "MoonPhase"),
                  .MoonScale = Read<float>(json, "MoonScale"),
                  .SunScale = Read<float>(json, "SunScale"),
                  .StarsTexture = Read<std::string>(json, "StarsTexture", ""),
                  .SunTexture = Read<std::string>(json, "SunTexture", ""),
                  .MoonTexture = Read<std::string>(json, "MoonTexture", "")});
    // Without this section the cloud colour is a default gradient and the height is 0. With it,
    // both members are read.
    if (const Json* clouds = FindMember(json, "Clouds"))
        config->Clouds = {Read<Gradient>(*clouds, "Color"), Read<float>(*clouds, "Height")};
    return config;
}

std::shared_ptr<WeatherConfig> WeatherConfig::Decode(const Path& file) {
    const Json json = ParseJson(Files::Read(file));
    // Starts from the defaults of the struct, so Brightness and Alpha stay at 1 when there is no
    // "Clouds" section.
    auto config = std::make_shared<WeatherConfig>();
    config->DirectLightIntensity = Read<float>(json, "DirectLightIntensity");
    config->AmbientIntensityModifier = Read<float>(json, "AmbientIntensityModifier");
    if (const Json* clouds = FindMember(json, "Clouds"))
        config->Clouds = {Read<float>(*clouds, "Brightness"), Read<float>(*clouds, "Alpha")};
    return config;
}

} // namespace Drovik
