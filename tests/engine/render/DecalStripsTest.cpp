/*
 * Draws strips of ground marks and reads back the colour at points in the world. The strips keep a
 * fixed number of segments in a ring, so the tests fill it, go one past the end and look at which
 * places turned black, stayed white or faded.
 */
#include "engine/render/DecalStrips.h"

#include "tests/support/DrawingTest.h"

namespace Drovik::Engine {
namespace {

using DecalStripsDrawing = DrawingTest;

/// A segment a metre wide from (x, z) to (x, z + 1), a little above the ground.
void AddStep(DecalStrips& strips, float x, float z, float opacity = 1) {
    const auto edge = [&](float along) {
        return DecalEdge{{x - 0.5f, 0.01f, along}, {x + 0.5f, 0.01f, along}, Math::Up, opacity};
    };
    strips.AddSegment(edge(z), edge(z + 1));
}

TEST_F(DecalStripsDrawing, SegmentsAreOneDrawAndTheOldestGiveWayToTheNewest) {
    auto& strips = SceneObject::Create("Marks").Add<DecalStrips>(Paint(White, SurfaceKind::Transparent), 4);
    for (int i = 0; i < 3; ++i)
        AddStep(strips, -4, static_cast<float>(i) - 1.5f);
    // Fills the last of the four slots, away from the others and at half opacity.
    AddStep(strips, 4, -0.5f, 0.5f);

    EXPECT_EQ(BatchesAFrame([&] { Draw(); }), 1u);
    EXPECT_THAT(At({-4, 0, 0}), Shows(White));
    EXPECT_THAT(At({4, 0, 0}), Shows(Color(0.5f, 0.5f, 0.5f, 1))) << "half opaque over black";
    EXPECT_THAT(At({0, 0, 0}), Shows(Black));

    // A fifth segment takes the first one's slot.
    AddStep(strips, 0, -0.5f);
    Draw();
    // Only the stretch from z = -1.5 to -0.5 is gone; the two after it remain.
    EXPECT_THAT(At({-4, 0, -1}), Shows(Black));
    EXPECT_THAT(At({-4, 0, 1}), Shows(White));
    EXPECT_THAT(At({0, 0, 0}), Shows(White));
    // Counts the segments ever added, not the four still held.
    EXPECT_EQ(strips.SegmentsCount(), 5);
}

TEST_F(DecalStripsDrawing, TheOldestSegmentsFadeAndUnusedSlotsStayOutOfTheBounds) {
    // Four slots, of which the oldest two are subject to fading: the oldest shows at 1/2, the next
    // at 2/2.
    auto& strips = SceneObject::Create("Marks").Add<DecalStrips>(Paint(White, SurfaceKind::Transparent), 4, 0, 2);
    AddStep(strips, 3, 2);
    RunFor(0.02f);
    const Bounds& bounds = strips.SharedMesh()->LocalBounds();
    // The segment spans x from 2.5 to 3.5; corners left at the origin would pull the minimum down
    // to 0.
    EXPECT_NEAR(bounds.Min.x, 2.5f, 1e-4f) << "the unused corners sit on the first one, not at the origin";

    for (int i = 0; i < 4; ++i)
        AddStep(strips, -4, static_cast<float>(i) - 2);
    Draw();
    // The ring holds the four on the left now: the oldest at half, the next at full.
    EXPECT_THAT(At({-4, 0, -1.5f}), Shows(Color(0.5f, 0.5f, 0.5f, 1)));
    EXPECT_THAT(At({-4, 0, -0.5f}), Shows(White));
    // The fifth segment has overwritten this one.
    EXPECT_THAT(At({3, 0, 2.5f}), Shows(Black));
}

TEST_F(DecalStripsDrawing, BadInputIsRefused) {
    EXPECT_THROW(DecalStrips(Paint(White), 0), Error);
    auto& strips = SceneObject::Create("Marks").Add<DecalStrips>(Paint(White), 2);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad coordinate refuses the whole segment: it is reported and takes no slot.
    strips.AddSegment({{nan, 0, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 1}});
    EXPECT_EQ(strips.SegmentsCount(), 0);
    EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("isn't finite")));
}

} // namespace
} // namespace Drovik::Engine
