/*
 * Adds a wind zone of fixed strength and a fog to its own object, then fits the fog to the
 * settings each frame.
 */
#include "game/presentation/ambience/Weathers.h"

#include "game/core/Settings.h"

namespace Drovik::Ambience {
namespace {

/// Of the draw distance, where the fog begins.
constexpr float FogStartShare = 1.f / 3;

} // namespace

void Weathers::OnCreate() {
    m_WindZone = Object().Add<Engine::WindZone>();
    m_WindZone->Main = MainWind;
    m_WindZone->PulseMagnitude = PulseMagnitude;
    m_WindZone->Turbulence = Turbulence;
    m_Fog = Object().Add<Drovik::Fog>();
}

void Weathers::Update() {
    // Read anew each frame, so a changed setting takes effect without an event; 300 gives fog from
    // 100 to 300.
    const float drawDistance = Settings::Current().DrawDistance;
    m_Fog->StartDistance = drawDistance * FogStartShare;
    m_Fog->EndDistance = drawDistance;
}

} // namespace Drovik::Ambience
