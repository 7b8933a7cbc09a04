#pragma once

#include "engine/camera/CameraRig.h"

namespace Drovik::Engine {

/// How the player is looking around in this frame.
struct LookInput {
    Vector2 Value;      ///< x to the right, y up
    bool Eased = false; ///< a finger's movement is; a mouse's would feel sluggish
};

struct OrbitSettings {
    float Gain = 1;             ///< degrees for a unit of input, in a thirtieth of a second
    float AccelerationTime = 0; ///< seconds
    float DecelerationTime = 0;
    float RecenteringTime = 1;
};

/// Orbits a point of an object at a distance, and moves in front of whatever would hide that point.
class FollowCamera final : public VirtualCamera {
public:
    static constexpr float MaxPitch = 70;

    /// Positive looks down.
    float Pitch() const { return m_Pitch.Angle; }
    /// Looks the way of `rotation`, at rest.
    void TurnTo(const Quaternion& rotation);

    Ref<SceneObject> Follow;
    Vector3 TrackedOffset; ///< along the axes of `Follow`
    float Distance = 4;
    LayerMask Obstacles = 0;

    OrbitSettings Orbit;
    std::function<LookInput()> ReadInput;
    bool InputEnabled = true;
    /// While there is one, the view swings round to its forward direction.
    Ref<SceneObject> RecenterOn;

private:
    struct Axis {
        float Angle = 0;
        float Speed = 0; ///< degrees a second
        float RecenteringSpeed = 0;

        void Turn(float input, bool eased, const OrbitSettings& settings, float deltaTime);
        void Recenter(std::optional<float> target, const OrbitSettings& settings, float deltaTime);
    };

    void Place(float deltaTime) override;

    void UpdateOrbit(float deltaTime);
    float FreeDistance(const Vector3& from, const Vector3& direction) const;

    Axis m_Yaw, m_Pitch;
    float m_PulledIn = 0; ///< metres
};

} // namespace Drovik::Engine
