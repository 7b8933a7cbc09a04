#include "game/world/water/Waves.h"

#include "engine/render/Environment.h"
#include "engine/scene/SceneLocal.h"

namespace Drovik::Tidewell::Buoyancy {
namespace {

// Four waves, one a component. WaterShader.cpp has the same numbers.
const Vector4 Amplitudes{0.3f, 0.35f, 0.25f, 0.25f};
const Vector4 Frequencies{1.3f, 1.35f, 1.25f, 1.25f};
const Vector4 Speeds{1.2f, 1.375f, 1.1f, 1};
const Vector4 DirectionsX{0.3f, 0.85f, 0.1f, -0.5f};
const Vector4 DirectionsZ{0.85f, 0.25f, 0.9f, -0.5f};
constexpr float Steepness = 12;
constexpr int MaxCount = 16;

struct WaveParameters {
    WaveParameters() = default;
    explicit WaveParameters(const Engine::Material& material)
        : Count(std::clamp(TruncateTo(material.GetFloat("_WaveCount")), 0, MaxCount)),
          Speed(material.GetFloat("_Speed") * material.GetFloat("_WaveSpeed")),
          Distance(material.GetFloat("_WaveDistance")),
          Steepness(material.GetFloat("_WaveSteepness")),
          Direction(material.GetVector("_WaveDirection")) {}

    int Count = 0;
    float Speed = 0, Distance = 0, Steepness = 0;
    Vector4 Direction;
};

struct State {
    WaveParameters Parameters;
    std::optional<uint32_t> LastMaterial;
    float CustomTime = -1;
};

Engine::SceneLocal<State> s_State;

/// The corners' wave heights, blended for the position.
float WavesHeightAt(const Vector3& position, const WaterPlane& plane) {
    float height = 0;
    for (const WaterPlane::Point& point : plane.Points) {
        const Vector3 offset = glm::abs(position - point.Position);
        height += (1 - offset.x / plane.Size.x) * (1 - offset.z / plane.Size.y) * point.WavesHeight;
    }
    return height;
}

/// How far the waves move the water at the position, before any scaling.
Vector3 SumWaves(const Vector3& position, const WaveParameters& waves, float time) {
    const Vector4& turn = waves.Direction;
    const Vector4 x = DirectionsX * Vector4(turn.x, turn.z, turn.x, turn.z);
    const Vector4 z = DirectionsZ * Vector4(turn.y, turn.w, turn.y, turn.w);
    const Vector4 along = x * position.x + z * position.z;
    const Vector4 phase = Speeds * (time * waves.Speed);

    Vector4 frequency = Frequencies * (1 - waves.Distance) * 3.f;
    Vector3 offsets;
    for (int round = 0; round <= waves.Count; ++round) {
        frequency *= static_cast<float>(round) / static_cast<float>(waves.Count) + 1;
        const Vector4 angle = frequency * along + phase;
        const Vector4 sway = glm::cos(angle) * Amplitudes * (Steepness * waves.Steepness);
        offsets += Vector3(Math::Dot(sway, x), Math::Dot(glm::sin(angle), Amplitudes), Math::Dot(sway, z));
    }
    return offsets;
}

} // namespace

void SetCustomTime(float time) {
    s_State->CustomTime = time;
    Engine::Environment::Current().Globals.SetFloat("_CustomTime", time);
}

WaveSample SampleWaves(const Vector3& position, const WaterObject& water, float rollStrength, bool dynamicMaterial) {
    State& state = *s_State;
    if (std::exchange(state.LastMaterial, water.Material().Id()) != water.Material().Id() || dynamicMaterial)
        state.Parameters = WaveParameters(water.Material());
    const WaveParameters& waves = state.Parameters;
    const float level = water.Object().Position().y;
    if (waves.Count == 0)
        return {level, Math::Up};

    const float time = state.CustomTime > 0 ? state.CustomTime : static_cast<float>(Engine::Time::Now());
    const Vector3 offsets = SumWaves(position, waves, time) * WavesHeightAt(position, water.Plane());
    const float lean = Math::Lerp(0.001f, 0.1f, waves.Steepness) * rollStrength;
    return {level + offsets.y / static_cast<float>(waves.Count),
            Math::Normalize(Vector3(-lean * offsets.x, 2, -lean * offsets.z))};
}

} // namespace Drovik::Tidewell::Buoyancy
