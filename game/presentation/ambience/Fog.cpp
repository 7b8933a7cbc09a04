#include "game/presentation/ambience/Fog.h"

#include "engine/render/Environment.h"
#include "game/core/Settings.h"
#include "game/players/PlayersPool.h"
#include "game/world/water/TidewellDataProvider.h"

namespace Drovik {
namespace {

constexpr float UnderwaterEnd = 250; ///< metres
/// Per metre: the harbour's water hides four fifths of what is 30 m away, and most of what is half that.
constexpr float UnderwaterDensity = 0.055f;
/// The luminance of the ambient light on a clear day, under which the fog shows its own colours.
constexpr float DaylightAmbient = 0.6f;

/// The fog is lit as the scene is, or the town would glow pale at night.
Color Lit(const Color& tint) {
    const Color& ambient = Engine::Environment::Current().Ambient;
    const float luminance = 0.2126f * ambient.r + 0.7152f * ambient.g + 0.0722f * ambient.b;
    const float light = Math::Clamp01(luminance / DaylightAmbient);
    return {tint.r * light, tint.g * light, tint.b * light, tint.a};
}

} // namespace

Fog::Fog() : EndDistance(Settings::Current().DrawDistance) {}

void Fog::Start() {
    Engine::Environment::Current().Fog.Enabled = true;
    m_Camera = Engine::Camera::Main();
}

void Fog::Update() {
    Engine::LinearFog& fog = Engine::Environment::Current().Fog;
    if (IsCameraUnderWater()) {
        fog.Tint = Lit(UnderwaterTint);
        fog.Start = 0;
        fog.End = UnderwaterEnd;
        fog.Density = UnderwaterDensity;
        return;
    }
    EndDistance = std::min(EndDistance, Settings::Current().DrawDistance);
    fog.Tint = Lit(Tint);
    fog.Start = StartDistance;
    fog.End = EndDistance;
    fog.Density = 0;
}

/// Only while the player is in water, or before there is a player: the water is asked about a single point, but it
/// isn't free.
bool Fog::IsCameraUnderWater() const {
    Tidewell::TidewellDataProvider* water = Tidewell::TidewellDataProvider::Instance();
    if (!m_Camera || !water)
        return false;
    const Players::LocalPlayer* player = Players::PlayersPool::FindLocalPlayer();
    if (player && player->ActiveWaterObjects.empty())
        return false;
    const Vector3 eye = m_Camera->Object().Position();
    const std::optional<float> surface = water->GetWaterHeightSingle(eye);
    return surface && *surface > eye.y;
}

} // namespace Drovik
