#pragma once

#include "game/world/water/WaterObject.h"

/// The waves, as the physics feels them. `WaterShader` draws the same sum. Main thread only, but for `WaveField`.
namespace Drovik::Tidewell::Buoyancy {

/// Seconds; the one clock of the shader and of the samples.
void SetCustomTime(float time);

struct WaveSample {
    float Height = 0; ///< in the world
    Vector3 Normal;
};

/// What the waves of a water object are made of.
struct WaveParameters {
    WaveParameters() = default;
    explicit WaveParameters(const Engine::Material& material);

    int Count = 0;
    float Speed = 0, Distance = 0, Steepness = 0;
    Vector4 Direction;
};

/// One water object's waves at one moment, copied on the main thread, so that a job may sample them. Its answers
/// are those of `SampleWaves` at that moment, bit for bit.
struct WaveField {
    WaveParameters Waves;
    WaterPlane::Corners Corners;
    Vector2 Size;   ///< of the plane, along x and z
    Vector3 Center; ///< of the water object, whose height is the still water's
    float Time = 0; ///< seconds

    /// As `WaterObject::IsPointInside`.
    bool Holds(const Vector3& point) const;
    WaveSample Sample(const Vector3& position, float rollStrength) const;
    /// The height alone, at half the cost of a sample.
    float HeightAt(const Vector3& position) const;
    /// A height for each point.
    void HeightsAt(std::span<const Vector3> positions, std::span<float> heights) const;

private:
    /// The corners' wave heights, blended for the position.
    float Scale(const Vector3& position) const;
};

/// The waves of `water` now. The material's values are read once, unless `dynamicMaterial`.
WaveField CaptureWaves(const WaterObject& water, bool dynamicMaterial = false);

/// The height alone of `SampleWaves`, at half its cost.
float SampleHeight(const Vector3& position, const WaterObject& water);

/// `rollStrength` scales how far the normal leans. The material's values are read once, unless `dynamicMaterial`.
WaveSample SampleWaves(const Vector3& position, const WaterObject& water, float rollStrength,
                       bool dynamicMaterial = false);

} // namespace Drovik::Tidewell::Buoyancy
