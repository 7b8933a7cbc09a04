#pragma once

namespace Drovik::Engine {

/// How a collider's surface rubs and bounces.
struct PhysicsMaterial {
    /// How the values of two touching surfaces become one. If they disagree, the later of these holds.
    enum class Combine { Average, Minimum, Multiply, Maximum };

    float StaticFriction = 0.6f;
    float DynamicFriction = 0.6f;
    float Bounciness = 0;
    Combine FrictionCombine = Combine::Average;
    Combine BounceCombine = Combine::Average;
};

} // namespace Drovik::Engine
