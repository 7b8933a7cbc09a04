#pragma once

#include "engine/math/Curve.h"
#include "game/physics/TransformCache.h"
#include "game/services/PID.h"

namespace Drovik {

/// Holds a two-wheeler up and leans it into its turns, by a sideways force that acts a metre above its centre of mass.
/// It steps in the vehicle's physics job, on a worker, from the body's axes as cached before the job.
class LeanController {
public:
    static constexpr float LeverHeight = 1; ///< metres above the centre of mass at which the force acts

    explicit LeanController(float maxLeanAngle);

    /// `speed` in km/h; `steerInput` -1 left to 1 right.
    void Update(const TransformCache& body, float speed, float steerInput, float deltaTime);

    /// Newtons, along the body's right; zero while it lies on its side.
    const Vector3& Force() const { return m_Force; }
    /// Degrees of the body's roll, positive to the right.
    float LeanAngle() const { return m_LeanAngle; }
    /// The lean that it steers to now.
    float SetPoint() const { return m_Pid.SetPoint; }
    float MaxLeanAngle() const { return m_MaxLeanAngle; }

private:
    float m_MaxLeanAngle;        ///< degrees, at 90 km/h
    Curve m_LeanAngleMaxDelta;   ///< degrees a second over km/h
    Curve m_MaxLeanAngleBySpeed; ///< degrees over km/h
    PID m_Pid;
    Vector3 m_Force;
    float m_LeanAngle = 0;
};

} // namespace Drovik
