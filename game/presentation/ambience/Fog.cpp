#include "game/presentation/ambience/Fog.h"

#include "engine/render/Environment.h"
#include "game/core/Settings.h"
#include "game/players/PlayersPool.h"
#include "game/world/water/TidewellDataProvider.h"

namespace Drovik {
namespace {

constexpr float UnderwaterEnd = 250; ///< metres

} // namespace

Fog::Fog() : EndDistance(Settings::Current().DrawDistance) {}

void Fog::Start() {
    Engine::Environment::Current().Fog.Enabled = true;
    m_Camera = Engine::Camera::Main();
}

void Fog::Update() {
    Engine::LinearFog& fog = Engine::Environment::Current().Fog;
    if (IsCameraUnderWater()) {
        fog.Tint = UnderwaterTint;
        fog.Start = 0;
        fog.End = UnderwaterEnd;
        return;
    }
    EndDistance = std::min(EndDistance, Settings::Current().DrawDistance);
    fog.Tint = Tint;
    fog.Start = StartDistance;
    fog.End = EndDistance;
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
