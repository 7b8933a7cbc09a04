/*
 * Judges swimming and hanging by what is drawn, not only by the state of the abilities. Each test
 * brings the body into its pose, takes the pixels it covers from BodyPixels(), and compares them
 * with heights in the world that OnScreen() projects into the same picture. Limits are given as
 * shares of a projected length, so they follow the camera's distance. Screen y grows upwards here,
 * so a greater y is higher.
 */
#include "KeptPicture.h"
#include "SwimAndClimbPlay.h"
#include "engine/render/Image.h"
#include "tests/support/Picture.h"

#include <cstdlib>

namespace Drovik::Players {
namespace {

using namespace Testing::Waterfront;
using Testing::Picture;
using Testing::ScreenBox;

/// The camera follows from behind, as in play.
class SwimAndClimbPictures : public Testing::SwimAndClimbPlayOn<Testing::PictureGameTest> {
protected:
    SwimAndClimbPictures() : SwimAndClimbPlayOn({320, 180}) { LaunchAndSpawn(OnLanding); }

    static Vector3 OnScreen(const Vector3& world) { return Engine::Camera::Main()->WorldToScreenPoint(world); }

    /// The pixels that the body covers: what changes when it is hidden. Also kept, to look at, where
    /// `DROVIK_PICTURES` names.
    std::vector<glm::ivec2> BodyPixels(std::string_view name) {
        // This picture comes before the body is hidden, and nothing is run between the two
        // captures, so that only the body differs. The model is shown again for the rest of the
        // test.
        const Picture shown = Testing::KeptPicture(Capture(), name);
        Body().Model().SetActive(false);
        const Picture without(Capture());
        Body().Model().SetActive(true);
        std::vector<glm::ivec2> pixels;
        for (int y = 0; y < shown.Size().y; ++y) {
            for (int x = 0; x < shown.Size().x; ++x) {
                // Both corners are the same pixel and belong to the box, so it covers just one.
                const ScreenBox one{{x, y}, {x, y}};
                if (shown.Changed(without, one) > 0)
                    pixels.emplace_back(x, y);
            }
        }
        return pixels;
    }

    static int CountAbove(const std::vector<glm::ivec2>& pixels, float screenY) {
        return static_cast<int>(std::ranges::count_if(pixels, [&](glm::ivec2 p) { return p.y > screenY; }));
    }
};

TEST_F(SwimAndClimbPictures, ASwimmerLiesInTheWaterWithItsHeadAboveIt) {
    Teleport({StepsX - 12, -1.7f, StepsZ}, 270);
    ASSERT_TRUE(Within(4, [] { return Is<Swim>(); }));
    Engine::Input::Write("<Gamepad>/leftStick", Vector2(0, 1));
    RunFor(3);
    ASSERT_EQ(Swimmer().State(), Swim::SwimState::SurfaceSwim);
    // Taken while the stick is still pushed, so that the picture shows the stroke and not the rest
    // after it.
    const std::vector<glm::ivec2> body = BodyPixels("swimmer");
    ReleaseStick();
    // The least and greatest of an empty list are undefined, so the test must stop here if nothing
    // was drawn.
    ASSERT_GT(body.size(), 40u);

    // Projected at the body's own place, for the same height lies elsewhere on the screen when
    // nearer or farther.
    const float waterLine = OnScreen(Vector3(MyPosition().x, Swimmer().WaterSurfaceHeight(), MyPosition().z)).y;
    const int above = CountAbove(body, waterLine + 1);
    EXPECT_GT(above, 15) << "the head and shoulders above the water";
    // How many pixels an upright body of 1.8 metres would cover here. If that is 50, less than a
    // fifth of the pixels above the water may be more than 25 over its line, and the whole body
    // must span less than 40.
    const float standing = OnScreen(MyPosition() + Math::Up * 1.8f).y - OnScreen(MyPosition()).y;
    const auto [low, high] = std::ranges::minmax(body | std::views::transform([](glm::ivec2 p) { return p.y; }));
    EXPECT_LT(static_cast<float>(CountAbove(body, waterLine + standing / 2)), above * 0.2f)
        << "nothing stands up out of the water";
    EXPECT_LT(static_cast<float>(high - low), standing * 0.8f) << "lying, not upright";
}

/// From a high ledge, seen from behind: the hands are on its top, and the rest of the body hangs below it.
TEST_F(SwimAndClimbPictures, AClimberHangsByItsHandsOnTheLedgesTop) {
    using Sandbox::Town::Ledge;
    const Ledge& wall = *std::ranges::find_if(
        Sandbox::Town::Ledges, [](const Ledge& ledge) { return ledge.Name == std::string_view("wall_high"); });
    // Stands 0.6 in front of the wall and faces it, near enough to take hold.
    Teleport({wall.X, Sandbox::Town::GroundHeight, Ledge::FaceZ - 0.6f}, 0);
    HoldKey("leftShift", FrameTime);
    // The climb first carries the body to its place; a picture during that would not show it
    // hanging.
    ASSERT_TRUE(Within(2, [] { return Is<Climbing>() && !Climber().IsMovingToStartPosition(); }));
    RunFor(1);
    ASSERT_TRUE(Climber().IsHanging());
    const std::vector<glm::ivec2> body = BodyPixels("hanging");
    ASSERT_GT(body.size(), 100u);

    const float top = Sandbox::Town::GroundHeight + wall.Height;
    // Heights are measured in the plane of the wall's face, where the hands are.
    const auto lineAt = [&](float height) { return OnScreen({MyPosition().x, height, Ledge::FaceZ}).y; };
    // The pixels of the uppermost metre of the wall, used as the scale for the limits below.
    const float metre = lineAt(top) - lineAt(top - 1);
    const auto [low, high] = std::ranges::minmax(body | std::views::transform([](glm::ivec2 p) { return p.y; }));
    // The hands stand up from the wrists, which are on the top.
    EXPECT_TRUE(static_cast<float>(high) >= lineAt(top) && static_cast<float>(high) < lineAt(top + 0.25f))
        << "the hands reach the top, and no higher: " << high << " against " << lineAt(top);
    // Up to 5 centimetres over the top is allowed everywhere, and a tenth of the pixels may be
    // higher, which leaves room for the hands.
    EXPECT_LT(static_cast<float>(CountAbove(body, lineAt(top) + metre * 0.05f)), body.size() * 0.1f)
        << "nothing of it stands above the top";
    EXPECT_LT(static_cast<float>(low), lineAt(top - 1.6f)) << "it hangs at its arms' length";

    // Two hands, a shoulders' width apart, on the top's edge.
    std::vector<int> handsAcross;
    for (const glm::ivec2& p : body) {
        // Only what is higher than 15 centimetres below the top is kept, to leave the hands. Their
        // outermost pixels must lie more than 0.3 metres apart, with the body's middle between
        // them.
        if (static_cast<float>(p.y) > lineAt(top) - metre * 0.15f)
            handsAcross.push_back(p.x);
    }
    ASSERT_FALSE(handsAcross.empty());
    const auto [left, right] = std::ranges::minmax(handsAcross);
    EXPECT_GT(static_cast<float>(right - left), metre * 0.3f);
    const float middle = OnScreen(MyPosition()).x;
    EXPECT_TRUE(static_cast<float>(left) < middle && static_cast<float>(right) > middle) << "on either side";
}

} // namespace
} // namespace Drovik::Players
