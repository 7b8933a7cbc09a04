/*
 * Builds small glTF documents in memory, turns them into clips and compares what sampling or
 * playing them gives with values worked out by hand. The helpers make channels and clips, and the
 * fixture offers a model whose objects bear the names of the clips' nodes, with a mixer and one
 * unmasked layer. A test plays clips on a layer, runs frames and then reads the bones' local
 * positions. Movement of the root is gathered from the mixer's deltas during its event instead, as
 * it does not show in the bone.
 */
#include "engine/animation/AnimationMixer.h"

#include "tests/support/SceneTest.h"

namespace Drovik::Engine {
namespace {

using Gltf::Interpolation;
using Gltf::Property;
using Testing::IsNear;

// The values are indices into the node list in MakeClip, so both must keep the same order.
enum Node { Root, Leg, Arm, Hand, Tail };

SharedClip MakeClip(std::vector<Gltf::Channel> channels, bool loop = false) {
    Gltf::Document file{.Nodes = {{"Root"}, {"Leg"}, {"Arm"}, {"Hand"}, {"Tail"}}};
    file.Animations.push_back({"", std::move(channels), {{"loop", loop}}});
    return std::make_shared<AnimationClip>(file);
}

// Two linear keys, at 0 and at `seconds`. With equal ends the bone is held in place, and the clip
// still has a length over which its time runs.
Gltf::Channel Slide(Node node, const Vector3& from, const Vector3& to, float seconds = 1) {
    return {node, Property::Position, Interpolation::Linear, {0, seconds}, {Vector4(from, 0), Vector4(to, 0)}};
}

Vector4 Yaw(float angle) {
    const Quaternion q = Math::Euler(0, angle, 0);
    return {q.x, q.y, q.z, q.w};
}

/// Holds the leg and the hand at `place`, and a bone that the model lacks.
SharedClip Hold(const Vector3& place) {
    return MakeClip({Slide(Leg, place, place), Slide(Hand, place, place), Slide(Tail, place, place)});
}

class AnimationMixerTest : public Testing::SceneTest {
protected:
    // Chains the step of each frame onto the way so far, rotation included, as a plain sum of
    // positions would be wrong for a root that turns. The handler refers to a local variable, so
    // it has to be removed before the return.
    RootMotion Travel(float seconds) {
        RootMotion sum;
        m_Mixer.OnAnimated.Subscribe([&] { sum = sum.Then({m_Mixer.DeltaPosition(), m_Mixer.DeltaRotation()}); });
        RunFor(seconds);
        m_Mixer.OnAnimated.Clear();
        return sum;
    }

    SceneObject& m_Model = SceneObject::Create("Model");
    SceneObject& m_Root = SceneObject::Create("Root", &m_Model);
    SceneObject& m_Leg = SceneObject::Create("Leg", &m_Root);
    SceneObject& m_Hand = SceneObject::Create("Hand", &SceneObject::Create("Arm", &m_Root));
    AnimationMixer& m_Mixer = m_Model.Add<AnimationMixer>(m_Model);
    // Added before any layer of a test, so the main layer lies beneath the masked one that a test
    // adds later.
    AnimationLayer& m_Main = m_Mixer.AddLayer();
};

TEST(AnimationClip, SamplesUnevenKeysOfEveryInterpolation) {
    const auto x = [](float value) { return Vector4(value, 0, 0, 0); };
    // Each is sampled half way. Linear: 0.5 is a third of the way from 0.25 to 1, so 1 + 3 / 3 =
    // 2. Step: the key at 0.25 still holds. Cubic: keys are triples of in-tangent, value and
    // out-tangent, and the middle of the two seconds gives 4 / 2 - 2 * 4 / 8 = 1, with the outer
    // tangents of 9 unused. Rotation: the negated quaternion is the same turn of 120 degrees, and
    // the shorter way to it passes 60.
    const std::pair<Gltf::Channel, Vector4> cases[] = {
        {{Leg, Property::Position, Interpolation::Linear, {0, 0.25f, 1}, {x(0), x(1), x(4)}}, x(2)},
        {{Leg, Property::Position, Interpolation::Step, {0, 0.25f, 1}, {x(0), x(1), x(4)}}, x(1)},
        {{Leg, Property::Position, Interpolation::CubicSpline, {0, 2}, {x(9), x(0), x(0), x(4), x(4), x(9)}}, x(1)},
        {{Leg, Property::Rotation, Interpolation::Linear, {0, 1}, {Yaw(0), -Yaw(120)}}, Yaw(60)},
    };
    for (const auto& [channel, halfWay] : cases)
        EXPECT_THAT(MakeClip({channel})->Tracks()[0].Sample(0.5f), IsNear(halfWay, 1e-3f));
    // A length of 1e30 seconds is refused, and so is a document without an animation.
    EXPECT_THROW(MakeClip({Slide(Leg, {}, {}, 1e30f)}), Error);
    EXPECT_THROW(AnimationClip{Gltf::Document{}}, Error);
}

TEST(AnimationClip, StepKeysHoldFromTheirOwnTimes) {
    const auto x = [](float value) { return Vector4(value, 0, 0, 0); };
    const SharedClip clip =
        MakeClip({{Leg, Property::Position, Interpolation::Step, {0.1f, 0.25f, 0.9f, 1}, {x(1), x(2), x(3), x(4)}}});
    // The phases lie just before and exactly on the keys: 0.24 still gives 1 and 0.25 already
    // gives 2. Phase 0 comes before the first key at 0.1 and takes that key's value.
    for (const auto& [phase, value] :
         {std::pair{0.f, 1.f}, {0.24f, 1.f}, {0.25f, 2.f}, {0.89f, 2.f}, {0.9f, 3.f}, {1.f, 4.f}})
        EXPECT_EQ(clip->Tracks()[0].Sample(phase), x(value)) << phase;
}

TEST_F(AnimationMixerTest, TheActiveClipGoesOnAndHoldsItsLastPose) {
    const SharedClip clip = MakeClip({Slide(Leg, {}, {4, 0, 0}, 2)});
    const auto state = m_Main.Play(clip);
    RunFor(1);
    // Playing the clip that is already active returns the same state and does not restart it: the
    // leg is still at 2, half way through the two seconds.
    EXPECT_EQ(m_Main.Play(clip, 0.25f), state);
    EXPECT_NEAR(m_Leg.LocalPosition().x, 2, 1e-4);
    RunFor(2);
    // Three seconds of a clip of two make 1.5. The time runs on past the end while the pose stays
    // at the last key.
    EXPECT_FLOAT_EQ(state->NormalizedTime(), 1.5f);
    EXPECT_NEAR(m_Leg.LocalPosition().x, 4, 1e-4);
}

TEST_F(AnimationMixerTest, AnInterruptedCrossFadeStaysSmoothAndLetsGoOfItsClips) {
    // Only a weak pointer is kept, so the layer alone decides how long the first state lives.
    const std::weak_ptr<AnimationState> first = m_Main.Play(Hold({1, 0, 0}));
    const auto second = m_Main.Play(Hold({0, 1, 0}), 0.5f);
    RunFor(0.25f);
    EXPECT_THAT(m_Leg.LocalPosition(), IsNear(Vector3(0.5f, 0.5f, 0), 1e-4f));
    m_Main.Play(Hold({0, 0, 1}), 0.5f);
    RunFor(0.25f);
    // The third clip is half faded in and takes 0.5. The first two were at half each when they
    // were interrupted, and now share the rest as 0.25 each.
    EXPECT_THAT(m_Leg.LocalPosition(), IsNear(Vector3(0.25f, 0.25f, 0.5f), 1e-4f));
    EXPECT_TRUE(second->IsPlaying() && !second->IsActive());
    RunFor(0.25f);
    EXPECT_TRUE(first.expired() && !second->IsPlaying());
}

TEST_F(AnimationMixerTest, AMaskedLayerMovesOnlyItsBranch) {
    AnimationLayer& arms = m_Mixer.AddLayer({"Arm"});
    m_Main.Play(Hold({1, 0, 0}));
    // The clip also has tracks for the root and the leg, which are outside the arm's branch. If
    // the mask let them through, there would be root motion and the leg would leave 1.
    arms.Play(MakeClip({Slide(Root, {}, {9, 9, 9}), Slide(Leg, {}, {}), Slide(Hand, {3, 0, 0}, {3, 0, 0})}));
    EXPECT_EQ(Travel(0.25f).Position, Vector3(0));
    EXPECT_FLOAT_EQ(m_Leg.LocalPosition().x, 1);
    EXPECT_FLOAT_EQ(m_Hand.LocalPosition().x, 3);
    arms.FadeOut(0.5f);
    RunFor(0.25f);
    // Half way through the fade the hand is midway between this layer's 3 and the main layer's 1.
    EXPECT_FLOAT_EQ(m_Hand.LocalPosition().x, 2);
}

TEST_F(AnimationMixerTest, BlendsAlongALineAndOverAPlane) {
    const auto line = m_Main.Play(AnimationState::Blend(
        {{Hold({0, 0, 0}), 0.f}, {Hold({1, 0, 0}), 0.4f}, {Hold({5, 0, 0}), 0.6f}, {nullptr, 1.f}}));
    // Between the points at 0 and 0.4, a parameter of 0.1 is a quarter of the way, so x is 0.25;
    // 0.5 lies midway between 1 and 5. Beyond the ends the nearest clip holds, and the point with
    // a null clip at 1 counts for nothing.
    for (const auto& [parameter, x] : {std::pair{-1.f, 0.f}, {0.1f, 0.25f}, {0.5f, 3.f}, {1.f, 5.f}}) {
        line->SetParameter(parameter);
        RunFrame();
        EXPECT_NEAR(m_Leg.LocalPosition().x, x, 1e-4) << parameter;
    }

    std::vector<AnimationState::BlendPoint> cross;
    // Each clip holds the leg at the clip's own place in the plane, so the leg's position shows
    // directly which point the weights add up to.
    for (const Vector2& at : {Vector2(0, 0), {0, 1}, {0, -1}, {-1, 0}, {1, 0}})
        cross.emplace_back(Hold(Vector3(at, 0)), at);
    const auto plane = m_Main.Play(AnimationState::Blend(cross));
    // The first parameter lies midway between the centre and the upper point. The second is
    // outside the cross and gives (-0.5, 0.5), the nearest point on the edge between (-1, 0) and
    // (0, 1).
    for (const auto& [parameter, place] :
         {std::pair<Vector2, Vector2>{{0, 0.5f}, {0, 0.5f}}, {{-1, 1}, {-0.5f, 0.5f}}}) {
        plane->SetParameter(parameter);
        RunFrame();
        EXPECT_THAT(Vector2(m_Leg.LocalPosition()), IsNear(place, 1e-4f));
    }
}

TEST_F(AnimationMixerTest, RootMotionRunsOnAcrossLapsAndIsNotPosed) {
    m_Model.SetRotation(Math::Euler(0, 90, 0));
    const auto blend =
        m_Main.Play(AnimationState::Blend({{MakeClip({Slide(Root, {}, {0, 0, 0.6f}, 0.3f)}, true), 0.f},
                                           {MakeClip({Slide(Root, {}, {0, 0, 1.8f}, 0.3f)}, true), 1.f}}));
    blend->SetParameter(0.5f);
    // The clips move at 0.6 / 0.3 = 2 and 1.8 / 0.3 = 6 metres a second, so an even blend makes 4,
    // or 8 in two seconds. The model's quarter turn makes the clip's north the world's east. The
    // time covers more than six laps, so a jump back at a lap's end would spoil the sum.
    EXPECT_THAT(Travel(2).Position, IsNear(Vector3(8, 0, 0), 1e-3f));
    EXPECT_EQ(m_Root.LocalPosition(), Vector3(0));
}

TEST_F(AnimationMixerTest, ATurningRootEndsWhereTheClipSays) {
    m_Main.Play(MakeClip(
        {Slide(Root, {}, {1, 0, 2}), {Root, Property::Rotation, Interpolation::Linear, {0, 1}, {Yaw(0), Yaw(90)}}}));
    // The clip lasts one second. The half second after it must add nothing, as the last pose is
    // held.
    const RootMotion way = Travel(1.5f);
    EXPECT_THAT(way.Position, IsNear(Vector3(1, 0, 2), 1e-2f));
    EXPECT_NEAR(Math::EulerAngles(way.Rotation).y, 90, 0.1);
}

TEST_F(AnimationMixerTest, EventsFireInOrderAndMayRewindOrPlayAnotherClip) {
    std::string heard;
    const auto once = m_Main.Play(Hold({}));
    once->SetEvent(0.5f, [&] { heard += "replaced"; });
    // The first "he" has two characters, so the state is rewound and plays again. At "hehe", after
    // two seconds, the looping clip takes over and its event fires at 2.25, 3.25 and 4.25 seconds.
    // The old state goes on during the long fade but adds no more letters.
    once->SetEvent(1, [&] {
        heard += 'e';
        if (heard.size() < 3)
            once->SetNormalizedTime(0);
        else
            m_Main.Play(MakeClip({Slide(Leg, {}, {})}, true), 2)->SetEvent(0.25f, [&] { heard += 'l'; });
    });
    // A second event at the same time replaces the first. It is set after the one at the end and
    // still fires before it, as the order goes by time.
    once->SetEvent(0.5f, [&] { heard += 'h'; });
    RunFor(4.5f);
    EXPECT_EQ(heard, "hehelll");
}

TEST_F(AnimationMixerTest, BonesAndTheMixerMayGoWhileAStateIsHeld) {
    const auto state = m_Main.Play(Hold({1, 0, 0}));
    m_Hand.Destroy();
    // The model is destroyed from within an event, while its own mixer is at work. The state
    // outlives both because the test holds it, and must then report that it is neither active nor
    // playing.
    state->SetEvent(0.5f, [&] { m_Model.Destroy(); });
    RunFor(1);
    EXPECT_FALSE(state->IsActive() || state->IsPlaying());
}

} // namespace
} // namespace Drovik::Engine
