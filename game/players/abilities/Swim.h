#pragma once

#include "engine/async/Task.h"
#include "game/players/abilities/Ability.h"

namespace Drovik::Players {

/// Keeps a body afloat once the water covers its neck: strokes at the surface, dives, swims under water and jumps out,
/// which `Climbing` may catch at a ledge. It ends on ground with the neck out of the water, or out of the water.
class Swim final : public Ability {
public:
    enum class SwimState { SurfaceSwim, Dive, UnderwaterSwim, Jump };

    Swim() : Ability({.UseRootMoveRotation = false, .UseGravity = false}) {}

    SwimState State() const { return m_SwimState; }
    /// The body's height when it last began to jump out of the water.
    float JumpStartHeight() const { return m_JumpStartHeight; }
    /// The water's height at the body, as last read.
    float WaterSurfaceHeight() const { return m_WaterSurfaceVerticalPosition; }
    /// Of the body's feet, in metres under the surface.
    float Depth() const { return m_Depth; }
    float NeckDepth() const { return m_NeckDepth; }

private:
    void UpdatePosition(float deltaTime) override;
    void UpdateRotation(float deltaTime) override;
    float GetDragForce() const override;
    void Update() override;
    void Start() override;
    bool CanStartAbility() override;
    void FixedUpdate() override;
    void AbilityStarted() override;
    void AbilityStopped(bool force) override;

    /// How far the water stands above the point; very negative where there is none.
    float GetDepth(const Vector3& point);
    void UpdateDepth();
    void SetSwimState(SwimState state);
    bool ShouldStop() const;
    void ReadKeys() const;
    void RequestDive();
    void SteerStrokes();
    void OrientCapsule() const;
    bool IsLifted() const;
    Engine::Task<> FinishJump();

    // Tuning, in metres unless noted
    float m_SurfaceSwimDepth = 1.35f;         ///< rising above it under water brings the body back to the surface
    float m_SurfaceHeightAdjustment = 0.075f; ///< of the neck below the surface, to start, stop and float
    float m_SurfaceBuoyancyAmount = 20;       ///< m/s of lift for each metre that the neck is under
    float m_UnderwaterBuoyancyAmount = 0.1f;  ///< m/s, while idle under water
    float m_MinUnderwaterSwimDepth = 2;       ///< deeper is under water; free water needed below to dive
    float m_DragForce = 5;                    ///< a second
    float m_DiveForce = 10;                   ///< m/s, down and on
    float m_JumpForce = 5;                    ///< m/s up, and half of it on

    SwimState m_SwimState = SwimState::SurfaceSwim;
    Engine::Ref<Engine::SceneObject> m_Neck;
    float m_WaterSurfaceVerticalPosition = 0;
    float m_Depth = 0;
    float m_NeckDepth = 0;
    float m_JumpStartHeight = 0;
    bool m_TransitionToUnderwaterSwim = false;
    float m_TargetSpeed = 0;    ///< of the strokes' blend: 0, 0.5 or 1
    float m_AnimationSpeed = 1; ///< of the strokes under water
    float m_Pitch = 0;          ///< degrees, nose down
    FindGroundResult m_GroundResult;

    Engine::SharedAnimationState m_SurfaceMovingAnimation, m_UnderwaterMovingAnimation;
    Engine::SharedClip m_DiveClip, m_JumpClip;
    Engine::SharedAnimationState m_DiveState, m_JumpState;
    Engine::Task<> m_JumpFinish;
};

} // namespace Drovik::Players
