#include "engine/render/WindZone.h"

#include "engine/async/Time.h"
#include "engine/render/Environment.h"
#include "engine/scene/SceneLocal.h"

namespace Drovik::Engine {
namespace {

/// The shaders get the time modulo this, in seconds, so that a float keeps it exact in a long game.
constexpr double TimeWrap = 600;
/// Radians a second of the gusts, and radians a metre of their waves over the ground; those of `Shader::Vegetation`.
constexpr float GustRate = 1.9f;
constexpr Vector2 GustWaves{0.37f, 0.23f};

SceneLocal<std::vector<WindZone*>> s_Zones;

void PublishCalm() {
    ShaderValues& globals = Environment::Current().Globals;
    globals.SetVector("_Wind", Vector4(0));
    globals.SetVector("_WindDirection", Vector4(Math::Forward, 0));
}

} // namespace

const WindZone* WindZone::Current() {
    return s_Zones->empty() ? nullptr : s_Zones->back();
}

Vector3 WindZone::At(const Vector3& position, double time) {
    const WindZone* zone = Current();
    return zone ? zone->Direction() * zone->Strength(position, time) : Vector3(0);
}

Vector3 WindZone::Direction() const {
    return Object().Forward();
}

float WindZone::Strength(const Vector3& position, double time) const {
    const float seconds = static_cast<float>(std::fmod(time, TimeWrap));
    const float phase = glm::dot(Vector2(position.x, position.z), GustWaves);
    const float pulse = std::sin(2 * Math::Pi * PulseFrequency * seconds + phase);
    const float gust = std::sin(GustRate * seconds + 3 * phase + 0.5f * position.y);
    const float strength = Main + PulseMagnitude * pulse + 0.5f * Turbulence * gust;
    return std::isfinite(strength) ? std::max(strength, 0.f) : 0;
}

void WindZone::OnEnable() {
    s_Zones->push_back(this);
}

void WindZone::OnDisable() {
    std::erase(*s_Zones, this);
    if (s_Zones->empty())
        PublishCalm();
}

void WindZone::Update() {
    if (Current() != this)
        return;
    ShaderValues& globals = Environment::Current().Globals;
    globals.SetVector("_Wind", {Main, PulseMagnitude, Turbulence, PulseFrequency});
    globals.SetVector("_WindDirection", {Direction(), static_cast<float>(std::fmod(Time::Now(), TimeWrap))});
}

} // namespace Drovik::Engine
