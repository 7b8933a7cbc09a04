#pragma once

#include "engine/physics/Joint.h"

namespace Drovik::Engine {

/// Keeps a point of its object's body on a point of another, about which both may turn.
class BallJoint final : public Joint {
public:
    struct Settings {
        Ref<Rigidbody> ConnectedBody;
        Vector3 Anchor; ///< each along the axes of its own body
        Vector3 ConnectedAnchor;
        /// Degrees either way about x, y and z, from where both face the same way. Only y may go beyond 90.
        std::optional<Vector3> Limits;
        float BreakForce = Math::Infinity; ///< newtons
        bool EnableCollision = false;
        /// How the object's own body weighs against the connected one for this joint: below 1 it seems heavier, so
        /// the connected body gives way more. Its inverse mass and inertia are multiplied by it.
        float MassScale = 1;
    };

    explicit BallJoint(const Settings& settings);

private:
    void OnCreate() override { Connect({m_Settings.Anchor}, {m_Settings.ConnectedAnchor}); }
    std::unique_ptr<btTypedConstraint> CreateNative(btRigidBody& connected, btRigidBody& own) const override;
    void Prepare(btTypedConstraint& native, const btTransform& onConnected, const btTransform& onBody) override;

    Settings m_Settings;
};

} // namespace Drovik::Engine
