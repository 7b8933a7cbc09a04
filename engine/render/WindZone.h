#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"

namespace Drovik::Engine {

/// Wind that blows everywhere along its object's z axis. Plants drawn with `Shader::Vegetation` sway by it and
/// particles drift with it by their `WindFactor`. Of several, the one enabled last blows. Scaled clock, main thread.
class WindZone final : public Component {
public:
    /// The one that blows; or null.
    static const WindZone* Current();
    /// In m/s: what blows at a point at a time of the scaled clock; nothing without a wind zone.
    static Vector3 At(const Vector3& position, double time);

    /// Along the direction, at a point and a time; never negative.
    float Strength(const Vector3& position, double time) const;
    Vector3 Direction() const;

    float Main = 1;              ///< m/s, the steady part
    float PulseMagnitude = 0.5f; ///< m/s, by which it rises and falls everywhere at once
    float PulseFrequency = 0.1f; ///< Hz
    float Turbulence = 1;        ///< m/s, of the gusts that differ from place to place

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

} // namespace Drovik::Engine
