/*
 * Works out the height and normal of the water at a world point from a sum of sines, scaled by the
 * wave heights of the plane's corners. CaptureWaves copies all that the sum needs into a
 * WaveField, whose methods then read nothing but that copy. Sample takes one point through all
 * rounds, while HeightsAt takes each round over a run of points and leaves out the normals. Both
 * use Terms, whose frequencies build up, so the rounds must be taken in order from 0.
 */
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
// Enters only the sideways sums, and so the normal; the height doesn't depend on it.
constexpr float Steepness = 12;
constexpr int MaxCount = 16;

struct State {
    WaveParameters Parameters;
    std::optional<uint32_t> LastMaterial;
    // Until a time above 0 is set, CaptureWaves takes the engine's clock.
    float CustomTime = -1;
};

Engine::SceneLocal<State> s_State;

/// The terms that all points share.
struct Terms {
    explicit Terms(const WaveField& field) {
        const Vector4& turn = field.Waves.Direction;
        // The first and third waves are turned by the direction's x and y, the second and fourth
        // by its z and w.
        X = DirectionsX * Vector4(turn.x, turn.z, turn.x, turn.z);
        Z = DirectionsZ * Vector4(turn.y, turn.w, turn.y, turn.w);
        Phase = Speeds * (field.Time * field.Waves.Speed);
        // A greater distance stretches the waves: at 0.5 the first frequency is 1.3 * 0.5 * 3 =
        // 1.95, and at 1 all are 0.
        Frequency = Frequencies * (1 - field.Waves.Distance) * 3.f;
    }

    /// Each round's frequencies rise from the last's.
    void NextRound(int round, int count) { Frequency *= static_cast<float>(round) / static_cast<float>(count) + 1; }

    Vector4 X, Z, Phase, Frequency;
};

/// How far the waves move the water at the position, before any scaling.
Vector3 SumWaves(const Vector3& position, const WaveField& field) {
    Terms terms(field);
    const Vector4 along = terms.X * position.x + terms.Z * position.z;
    Vector3 offsets;
    // Runs Count + 1 times. For a count of 2 the factors are 1, 1.5 and 2, which makes the
    // frequencies 1, 1.5 and 3 times the first. Callers must rule out a count of 0, by which
    // NextRound would divide.
    for (int round = 0; round <= field.Waves.Count; ++round) {
        terms.NextRound(round, field.Waves.Count);
        const Vector4 angle = terms.Frequency * along + terms.Phase;
        const Vector4 sway = glm::cos(angle) * Amplitudes * (Steepness * field.Waves.Steepness);
        offsets += Vector3(Math::Dot(sway, terms.X), Math::Dot(glm::sin(angle), Amplitudes), Math::Dot(sway, terms.Z));
    }
    return offsets;
}

} // namespace

WaveParameters::WaveParameters(const Engine::Material& material)
    : Count(std::clamp(TruncateTo(material.GetFloat("_WaveCount")), 0, MaxCount)),
      Speed(material.GetFloat("_Speed") * material.GetFloat("_WaveSpeed")),
      Distance(material.GetFloat("_WaveDistance")),
      Steepness(material.GetFloat("_WaveSteepness")),
      Direction(material.GetVector("_WaveDirection")) {}

void SetCustomTime(float time) {
    s_State->CustomTime = time;
    // The shader's global is set along with the state, so that drawing and sampling stay on one
    // time.
    Engine::Environment::Current().Globals.SetFloat("_CustomTime", time);
}

WaveField CaptureWaves(const WaterObject& water, bool dynamicMaterial) {
    State& state = *s_State;
    // The parameters are kept for the last material only, so a change of values under the same id
    // goes unseen unless the caller asks for a fresh read. The exchange stands first so that the
    // id is noted in either case.
    if (std::exchange(state.LastMaterial, water.Material().Id()) != water.Material().Id() || dynamicMaterial)
        state.Parameters = WaveParameters(water.Material());
    return {.Waves = state.Parameters,
            .Corners = water.Plane().Points,
            .Size = water.Plane().Size,
            .Center = water.Object().Position(),
            .Time = state.CustomTime > 0 ? state.CustomTime : static_cast<float>(Engine::Time::Now())};
}

bool WaveField::Holds(const Vector3& point) const {
    const Vector3 offset = glm::abs(point - Center);
    return offset.x < Size.x / 2 && offset.z < Size.y / 2;
}

float WaveField::Scale(const Vector3& position) const {
    float height = 0;
    for (const WaterPlane::Point& point : Corners) {
        const Vector3 offset = glm::abs(position - point.Position);
        // Inside the plane the four weights add up to 1. At the centre each is 0.25, so corners of
        // 2, 2, 0 and 0 give 1; at a corner only that corner counts.
        height += (1 - offset.x / Size.x) * (1 - offset.z / Size.y) * point.WavesHeight;
    }
    return height;
}

WaveSample WaveField::Sample(const Vector3& position, float rollStrength) const {
    if (Waves.Count == 0)
        return {Center.y, Math::Up};
    const Vector3 offsets = SumWaves(position, *this) * Scale(position);
    // The lean runs from 0.001 at a steepness of 0 to 0.1 at 1. The 2 upwards keeps the normal
    // from ever having no length.
    const float lean = Math::Lerp(0.001f, 0.1f, Waves.Steepness) * rollStrength;
    return {Center.y + offsets.y / static_cast<float>(Waves.Count),
            Math::Normalize(Vector3(-lean * offsets.x, 2, -lean * offsets.z))};
}

float WaveField::HeightAt(const Vector3& position) const {
    float height = 0;
    HeightsAt({&position, 1}, {&height, 1});
    return height;
}

void WaveField::HeightsAt(std::span<const Vector3> positions, std::span<float> heights) const {
    if (Waves.Count == 0) {
        // `heights` must have room for at least as many values as there are positions.
        std::ranges::fill(heights.first(positions.size()), Center.y);
        return;
    }
    // Round by round over all points, so that the rounds' terms are worked out once. The sum is that of `Sample`.
    const Terms terms(*this);
    constexpr size_t Run = 16; // points at a time
    std::array<Vector4, Run> alongs;
    std::array<float, Run> sums;
    for (size_t first = 0; first < positions.size(); first += Run) {
        // The last run may be shorter: 40 points go as 16, 16 and 8.
        const std::span<const Vector3> some = positions.subspan(first, std::min(Run, positions.size() - first));
        for (size_t i = 0; i < some.size(); ++i) {
            alongs[i] = terms.X * some[i].x + terms.Z * some[i].z;
            sums[i] = 0;
        }
        // Each run starts from an untouched copy, since NextRound changes the frequencies for
        // good.
        Terms round = terms;
        for (int r = 0; r <= Waves.Count; ++r) {
            round.NextRound(r, Waves.Count);
            for (size_t i = 0; i < some.size(); ++i)
                sums[i] += Math::Dot(glm::sin(round.Frequency * alongs[i] + round.Phase), Amplitudes);
        }
        // Scaled first and divided after, in the order of `Sample`; another order could round
        // differently and break the promise of equal bits.
        for (size_t i = 0; i < some.size(); ++i)
            heights[first + i] = Center.y + sums[i] * Scale(some[i]) / static_cast<float>(Waves.Count);
    }
}

float SampleHeight(const Vector3& position, const WaterObject& water) {
    return CaptureWaves(water).HeightAt(position);
}

WaveSample SampleWaves(const Vector3& position, const WaterObject& water, float rollStrength, bool dynamicMaterial) {
    return CaptureWaves(water, dynamicMaterial).Sample(position, rollStrength);
}

} // namespace Drovik::Tidewell::Buoyancy
