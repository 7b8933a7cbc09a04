/*
 * Aims a chain of three links at a target and reads the outcome from the links' local rotations
 * and the gun's direction once frames have run. The fixture builds a fresh body, chain and solver
 * for each test, which then moves the target or changes a setting and runs frames. Without a clip
 * the unbent links stand at the identity, so a link's angle from the identity is its bend. The
 * solver has to begin each frame from the pose without its own bend, and several tests fail if it
 * begins from its last result.
 */
#include "engine/animation/AimIK.h"

#include "engine/animation/AnimationMixer.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Engine {
namespace {

constexpr float Limit = 25; ///< degrees, of each link

/// A body with a spine of three links, the gun held out in front of the neck's end, and a solver aiming it north.
class AimIKTest : public Testing::SceneTest {
protected:
    // Relative to the body the links stand at heights 1, 1.3 and 1.6, which puts the unbent gun at
    // (0.2, 1.6, 0.4). The gun is off the neck's axis, so a bend moves its origin as well as its
    // direction.
    AimIKTest() {
        m_Spine.SetLocalPosition({0, 1, 0});
        m_Chest.SetLocalPosition({0, 0.3f, 0});
        m_Neck.SetLocalPosition({0, 0.3f, 0});
        m_Gun.SetLocalPosition({0.2f, 0, 0.4f});
        m_Solver.SetChain({{m_Spine, Limit}, {m_Chest, Limit}, {m_Neck, Limit}}, m_Body);
        m_Solver.AimedTransform = m_Gun;
    }

    std::array<Quaternion, 3> LocalRotations() const {
        return {m_Spine.LocalRotation(), m_Chest.LocalRotation(), m_Neck.LocalRotation()};
    }

    /// Degrees between where the gun points and where the target is.
    float AimError() const { return Math::Angle(m_Gun.Forward(), m_Solver.Position - m_Gun.Position()); }

    // The members are initialised in the order of their declaration, so a parent has to stand
    // above its child. All of them exist before the constructor's body places and links them.
    SceneObject& m_Body = SceneObject::Create("Body");
    SceneObject& m_Spine = SceneObject::Create("Spine", &m_Body);
    SceneObject& m_Chest = SceneObject::Create("Chest", &m_Spine);
    SceneObject& m_Neck = SceneObject::Create("Neck", &m_Chest);
    SceneObject& m_Gun = SceneObject::Create("Gun", &m_Neck);
    AimIK& m_Solver = m_Body.Add<AimIK>();
};

TEST_F(AimIKTest, PointsTheAxisAtATargetWithinReachAndSpreadsTheBend) {
    // Seen from the unbent gun, the second target is about 55 degrees to the left: more than two
    // links can turn at 25 degrees each, but within the 75 of all three.
    const Vector3 targets[] = {{0, 4, 6}, {-5, 1, 4}, {4, -2, 5}, {1, 2.2f, 2}};
    for (const Vector3& target : targets) {
        m_Solver.Position = target;
        RunFrame();
        EXPECT_LT(AimError(), 0.5f) << target.x << ' ' << target.y << ' ' << target.z;
        for (const Quaternion& rotation : LocalRotations())
            EXPECT_LE(Math::Angle(Quaternion(), rotation), Limit + 0.01f);
    }
    m_Solver.Position = {0, 4, 6}; // about 30 degrees up: no link should take it all
    RunFrame();
    // The bound is below the limit of 25, so a link that takes nearly the whole turn fails here
    // even where the check against the limit would let it pass.
    for (const Quaternion& rotation : LocalRotations())
        EXPECT_LT(Math::Angle(Quaternion(), rotation), 20);
}

TEST_F(AimIKTest, ATargetBeyondTheLimitsLeavesEachLinkAtItsLimitFromTheAnimatedPose) {
    // A clip turns the spine on its own, so the limit must be taken from this frame's pose and not the rest.
    Gltf::Document file{.Nodes = {{"Spine"}}};
    const auto yaw = [](float angle) {
        const Quaternion q = Math::Euler(0, angle, 0);
        return Vector4(q.x, q.y, q.z, q.w);
    };
    // The channel turns node 0, the spine, from 0 to 40 degrees within a second. The chest and the
    // neck have no track, so their limits are still measured from the identity.
    file.Animations.push_back(
        {"", {{0, Gltf::Property::Rotation, Gltf::Interpolation::Linear, {0, 1}, {yaw(0), yaw(40)}}}, {}});
    m_Body.Add<AnimationMixer>(m_Body).AddLayer().Play(std::make_shared<AnimationClip>(file));

    // The target is roughly 180 degrees away, while the links add at most 75 and the clip at most
    // 40. No frame brings it within reach, so each link stays at its limit throughout.
    m_Solver.Position = {0, 1, -20}; // behind
    for (int frame = 0; frame < 32; ++frame) {
        RunFrame();
        // The first frame already shows the clip one frame further on, hence the + 1. The formula
        // holds only while the 32 frames fit into the clip's one second, after which the yaw would
        // stay at 40.
        const float animatedYaw = 40 * FrameTime * static_cast<float>(frame + 1);
        EXPECT_NEAR(Math::Angle(Math::Euler(0, animatedYaw, 0), m_Spine.LocalRotation()), Limit, 0.01f) << frame;
        EXPECT_NEAR(Math::Angle(Quaternion(), m_Chest.LocalRotation()), Limit, 0.01f);
        EXPECT_NEAR(Math::Angle(Quaternion(), m_Neck.LocalRotation()), Limit, 0.01f);
    }
}

TEST_F(AimIKTest, NothingBendsWithoutWeightTargetOrEnabling) {
    const std::function<void()> cases[] = {
        [&] { m_Solver.Weight = 0; },
        [&] { m_Solver.SetEnabled(false); },
        [&] { m_Solver.Position = {Math::Infinity, 0, 0}; },
        [&] { m_Solver.Axis = {std::nanf(""), 0, 1}; },
        [&] { m_Solver.AimedTransform = nullptr; },
    };
    for (const auto& spoil : cases) {
        m_Solver.Position = {3, 4, 5};
        RunFrame();
        // Proves that the solver was bending before the case spoils it. Otherwise a solver that
        // never works would pass all the cases.
        ASSERT_GT(Math::Angle(Quaternion(), m_Spine.LocalRotation()), 1);
        spoil();
        RunFrame(); // what the solver wrote before is given back, as no clip does it
        for (const Quaternion& rotation : LocalRotations())
            EXPECT_EQ(rotation, Quaternion());
        // The cases share one solver, so whatever a case may have changed is put back here. The
        // target is set anew at the top of the loop.
        m_Solver.Weight = 1;
        m_Solver.SetEnabled(true);
        m_Solver.Axis = Math::Forward;
        m_Solver.AimedTransform = m_Gun;
    }
}

TEST_F(AimIKTest, HalfTheWeightTurnsHalfWay) {
    m_Solver.Position = {-3, 2, 5};
    RunFrame();
    const auto full = LocalRotations();
    m_Solver.Weight = 0.5f;
    // The full bend of the frame before still stands in the links and no clip overwrites it. A
    // solver that started from there would end nearer to the full bend than half way.
    RunFrame();
    for (size_t i = 0; i < full.size(); ++i)
        EXPECT_NEAR(Math::Angle(Quaternion(), LocalRotations()[i]), Math::Angle(Quaternion(), full[i]) / 2, 0.01f);
}

TEST_F(AimIKTest, AStillPoseWithoutAClipDoesNotDrift) {
    m_Solver.Position = {-2, 3, 6};
    RunFrame();
    const auto first = LocalRotations();
    // The input stays the same for a hundred frames, so even a tiny error that fed back into the
    // next frame would add up to more than the tolerance.
    RunFor(100 * FrameTime);
    const auto later = LocalRotations();
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_LT(Math::Angle(first[i], later[i]), 1e-3f) << i;
    EXPECT_LT(AimError(), 0.5f);
}

TEST_F(AimIKTest, TheEventComesOnceAFrameAlsoWhileDisabledAndAfterTheBend) {
    int raised = 0;
    // Starts at the largest possible angle, so the check below also fails if the handler never
    // runs.
    float errorSeen = 180;
    m_Solver.OnPostUpdate.Subscribe([&] {
        ++raised;
        errorSeen = AimError();
    });
    m_Solver.Position = {1, 1, 9};
    RunFor(3 * FrameTime);
    EXPECT_EQ(raised, 3);
    EXPECT_LT(errorSeen, 0.5f);
    m_Solver.SetEnabled(false);
    RunFor(3 * FrameTime);
    EXPECT_EQ(raised, 6);
    // Disabling the solver stops only the bend, but an inactive body stops the event too, so the
    // count stays at 6.
    m_Body.SetActive(false);
    RunFrame();
    EXPECT_EQ(raised, 6);
}

TEST_F(AimIKTest, ADeadBoneOrADeadSolverIsHarmless) {
    int raised = 0;
    m_Solver.OnPostUpdate.Subscribe([&] { ++raised; });
    m_Solver.Position = {2, 2, 4};
    RunFrame();
    m_Chest.Destroy();
    RunFor(2 * FrameTime);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(m_Spine.LocalRotation(), Quaternion()); // given back: nothing bends without the whole chain

    // This solver lives outside the body it bends, so it can be destroyed while the spine remains.
    // The rotation it wrote must be gone a frame later, although the solver is no longer there to
    // update.
    SceneObject& other = SceneObject::Create("Other");
    auto& solver = other.Add<AimIK>();
    solver.SetChain({{m_Spine, Limit}}, other);
    solver.AimedTransform = m_Spine;
    solver.Position = {5, 5, 5};
    RunFrame();
    ASSERT_NE(m_Spine.LocalRotation(), Quaternion());
    other.Destroy();
    RunFrame();
    EXPECT_EQ(m_Spine.LocalRotation(), Quaternion());
}

} // namespace
} // namespace Drovik::Engine
