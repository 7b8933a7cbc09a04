/*
 * Checks the minimap by counting coloured pixels in pictures of the drawn window. The player is
 * first pictured at rest, then driving fast, and the two are compared: the zoom value must fall,
 * more sea must come into view and the rim must stay whole. Boxes are worked out from the
 * interface's own units, scaled to the window, so they follow the frame's size and corner.
 */
#include "KeptPicture.h"
#include "game/players/abilities/Drive.h"
#include "game/players/characters/Character.h"
#include "game/presentation/hud/MiniMap.h"
#include "game/presentation/hud/UI.h"
#include "game/vehicles/VehiclesPool.h"
#include "tests/harness/PlayTest.h"

namespace Drovik {
namespace {

using namespace Sandbox;
using Testing::Picture;

// Blue has to stand out from red, which rules out the white rim and the yellow pointer; the limit
// on green rules out pale blues.
bool IsSea(const Color& c) {
    return c.b > c.r + 0.08f && c.b > 0.25f && c.g < 0.55f;
}
bool IsPointer(const Color& c) {
    return c.r > 0.8f && c.g > 0.65f && c.b < 0.4f;
}
bool IsRim(const Color& c) {
    return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
}

/// The player near the east edge of the town, with the minimap in the bottom left corner of a 640 × 360 window.
class MiniMapPictures : public Testing::DrawnPlayTest {
protected:
    static constexpr float Pixels = 360.f / UI::Height;
    static constexpr float Side = 240 * Pixels, Corner = 24 * Pixels; ///< of the minimap's frame

    MiniMapPictures() : Testing::DrawnPlayTest({640, 360}) {
        LaunchAndSpawn({375, 10, -75});
        Page().Post(R"({"type": "setHudStatus", "status": true})");
        // The element may not exist yet, so it is tested before its visibility is read.
        RunUntil([] { return UI::MiniMap().MainElement() && UI::MiniMap().MainElement()->Visible; });
        RunFor(1);
    }

    /// Bottom up, as the picture counts.
    static Vector2 Middle() { return {Corner + Side / 2, Corner + Side / 2}; }
    /// The square inside the disc, and a ring just inside its edge.
    static Testing::ScreenBox Inner() {
        // The square's corners lie 0.33 × 1.41 = 0.47 of the side from the middle, still inside
        // the disc and short of the ring at 0.485.
        const float half = Side * 0.33f;
        return Testing::ScreenBox::Spanning(Vector3(Middle() - half, 0), Vector3(Middle() + half, 0));
    }
    // Looks in 36 directions, ten degrees apart, and counts each at most once, so 36 is a full rim
    // and the tests allow two gaps.
    static int RimPixels(const Picture& picture) {
        int rim = 0;
        for (int degrees = 0; degrees < 360; degrees += 10) {
            const float angle = static_cast<float>(degrees) * Math::Deg2Rad;
            const Vector2 at = Middle() + Side * 0.485f * Vector2(std::cos(angle), std::sin(angle));
            rim += picture.Count(Testing::ScreenBox::Spanning(Vector3(at - 1.f, 0), Vector3(at + 1.f, 0)), IsRim) > 0;
        }
        return rim;
    }
};

TEST_F(MiniMapPictures, ShowsMoreOfTheCityAtSpeedAroundThePointer) {
    const Picture rest = Testing::KeptPicture(Capture(), "minimap at rest");
    EXPECT_FLOAT_EQ(UI::MiniMap().Zoom, 1.5f);
    EXPECT_GE(RimPixels(rest), 34);
    EXPECT_GT(
        rest.Count(Testing::ScreenBox::Spanning(Vector3(Middle() - 4.f, 0), Vector3(Middle() + 4.f, 0)), IsPointer), 4);
    // Kept as the baseline for the same square at speed.
    const int seaAtRest = rest.Count(Inner(), IsSea);

    Send(Rules::VehicleAdd(1, {400, Swapped({375, 10, -80}), 0}));
    RunUntil([] { return Vehicles::VehiclesPool::Get(1) && !Vehicles::VehiclesPool::Get(1)->IsFreezed(); });
    Send(Message(Rpc::PutPlayerInVehicle).U16(1).U8(0));
    RunUntil([] { return Me().InVehicle(); });
    RunFor(1);
    Engine::Rigidbody& body = Vehicles::VehiclesPool::Get(1)->Rigidbody();
    for (int frame = 0; frame < 10; ++frame) {
        // The speed is set again before each frame, so that driving physics can't slow the car
        // before the picture.
        body.SetVelocity(Vector3(0, 0, -30));
        RunFrame();
    }
    const Picture fast = Testing::KeptPicture(Capture(), "minimap at speed");
    EXPECT_LT(UI::MiniMap().Zoom, 1.2f);
    EXPECT_GE(RimPixels(fast), 34);
    // Zoomed out, the sea east of the town comes nearer the middle.
    EXPECT_GT(fast.Count(Inner(), IsSea), seaAtRest + 20);
}

} // namespace
} // namespace Drovik
