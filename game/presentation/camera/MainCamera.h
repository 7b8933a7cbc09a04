#pragma once

#include "engine/camera/FollowCamera.h"
#include "game/core/ICameraTarget.h"
#include "game/presentation/camera/CameraInterpolation.h"

namespace Drovik {

enum class CameraMode {
    None, ///< the free camera stays where it is
    Ped,
    Vehicle,
    Fly,
    Interpolate,
};

/// Decides what the player sees: through a camera that orbits a target, or a free one that the server places.
class MainCamera final : public Engine::Component {
public:
    static constexpr float DefaultPedOffset = 1.7f; ///< metres above the feet
    static constexpr float DefaultFieldOfView = 45;

    CameraMode Mode() const { return m_Mode; }
    ICameraTarget* Target() const { return m_Target; }
    Engine::SceneObject* TargetTransform() const { return m_Target ? &m_Target->Transform() : nullptr; }
    /// The camera's own position if it has no target.
    Vector3 TargetPosition() const { return (m_Target ? m_Target->Transform() : Object()).Position(); }
    /// As of the last picture. A copy, so a job may read it.
    const Vector3& Position() const { return m_Position; }
    /// Of the orbit; positive looks down.
    float VerticalAngle() const { return m_FollowCamera->Pitch(); }
    /// Whether the look action turns the orbit.
    void SetInputEnabled(bool enabled) { m_FollowCamera->InputEnabled = enabled; }

    /// Drops the target.
    void SetMode(CameraMode mode);
    /// Follows from behind, and ends any placement by the server.
    void SetTarget(ICameraTarget& target, CameraMode mode);
    void ResetTarget();
    /// Follows the local player, or the vehicle that it is in.
    void BackToTarget();

    void ResetTargetOffsetToDefault();
    void ResetDistanceToDefault();
    float GetMinDistance() const;
    float GetMaxDistance() const;
    /// Makes offsets, distance and field of view jump to their wanted values.
    void InstantTargetUpdate();

    // The server's placements

    void SetPosition(const Vector3& position);
    void SetLookPosition(const Vector3& position);
    void InterpolatePosition(const Vector3& from, const Vector3& to, int milliseconds, CameraInterpolateMode mode);
    void InterpolateLookPosition(const Vector3& from, const Vector3& to, int milliseconds, CameraInterpolateMode mode);

    /// The transform is null without a target.
    Engine::Event<CameraMode, Engine::SceneObject*> OnChangeTarget;

    // What the follow camera moves towards
    float TargetHeightOffset = 0; ///< metres straight up from the target
    Vector3 TargetLocalOffset;    ///< along the target's axes
    float Distance = 0;
    float FieldOfView = DefaultFieldOfView;

    float DefaultVerticalAngle = 8; ///< behind a vehicle
    /// These scale the look input for telling whether the player is looking around.
    float HorizontalSpeed = 5, VerticalSpeed = 2.5f;
    float MovementSpeed = 10;  ///< m/s, flying
    float DistanceDamping = 4; ///< a second

private:
    void OnCreate() override;
    void LateUpdate() override;

    void UseFollowCamera(bool follow);
    void LookAt(const Vector3& point);
    void Interpolate(CameraInterpolation& slot, const Vector3& from, const Vector3& to, int milliseconds,
                     CameraInterpolateMode mode);

    void UpdateFlight();
    void UpdateTargetData(float deltaTime);
    float SpeedEffect() const;
    bool UpdateRecentering(float deltaTime);
    void UpdateInterpolation();

    Engine::Ref<Engine::VirtualCamera> m_SimpleCamera;
    Engine::Ref<Engine::FollowCamera> m_FollowCamera;
    Engine::Ref<Engine::SceneObject> m_Pivot; ///< a child of the target
    ICameraTarget* m_Target = nullptr;        ///< dropped when it raises `OnDestroyed`
    CameraMode m_Mode = CameraMode::None;
    Vector3 m_Position;

    CameraInterpolation m_PositionInterpolation, m_LookInterpolation;
    std::optional<Vector3> m_LookPosition; ///< what the server last had it look at
    float m_RecenteringDelay = 0;          ///< seconds
    bool m_TargetTracking = true;          ///< false while the server has placed it
    bool m_Destroyed = false;
};

} // namespace Drovik
