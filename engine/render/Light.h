#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace Drovik::Engine {

enum class LightKind { Directional, Point, Spot };

/// Shines along its object's z axis. The brightest directional light is the sun, and only it casts shadows. Of the
/// others a surface takes the eight that are nearest to the camera.
class Light final : public Component {
public:
    explicit Light(LightKind kind = LightKind::Point) : Kind(kind) {}

    LightKind Kind;
    Color Tint{1};
    /// At 1, a white surface that faces a directional light is white; so is one right at another kind.
    float Intensity = 1;
    float Range = 10;         ///< metres, over which it fades to nothing
    float SpotAngle = 30;     ///< of the whole cone
    float ShadowStrength = 0; ///< 0 is no shadows; at 1 none of this light reaches into them

private:
    template <class T>
    friend class Roster;

    void OnEnable() override;
    void OnDisable() override;

    size_t m_RosterIndex = 0;
};

} // namespace Drovik::Engine
