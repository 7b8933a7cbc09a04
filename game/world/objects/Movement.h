#pragma once

#include "engine/math/Pose.h"
#include "engine/physics/Rigidbody.h"

namespace Drovik {

class MapObjectPlace;

/// A server object's smooth move, on real time. Meanwhile its scene object carries a kinematic body.
class Movement {
public:
    explicit Movement(MapObjectPlace& object) : m_MapObject(object) {}
    ~Movement();
    Movement(const Movement&) = delete;
    Movement& operator=(const Movement&) = delete;

    /// Starts from where the object is. `speed` is in metres a second; unless it is above 0 the object jumps.
    void SetTarget(const Pose& target, float speed);
    /// Puts the object where it is due. Returns whether there is more to go.
    bool Update();

private:
    void CreateRigidbody();

    MapObjectPlace& m_MapObject;
    Pose m_Start;
    Pose m_Target;
    double m_StartTime = 0;
    float m_PositionDuration = 0; ///< seconds
    float m_RotationDuration = 0;
    Engine::Ref<Engine::Rigidbody> m_Rigidbody;
};

} // namespace Drovik
