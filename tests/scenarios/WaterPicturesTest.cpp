#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "game/physics/Buoyancy.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/vehicles/controllers/Boat.h"
#include "game/vehicles/paint/VehicleColors.h"
#include "sandbox/content/town/Ground.h"
#include "tests/harness/PlayTest.h"
#include "tests/harness/StreamedWorld.h"
#include "tests/support/Picture.h"

#include <cstdlib>

namespace Drovik::Sandbox {
namespace {

using Testing::Picture;
using Testing::ScreenBox;

constexpr int Dinghy = 404;
constexpr uint8_t Pink = 126; ///< of the vehicle colours: nothing else by the sea is of it

/// On the middle pier's deck, at the mooring's side.
const Vector3 OnTheDeck = Town::BoatMooring + Vector3(-7, 1.6f, 0);

/// The sea from the pier at dusk.
class WaterPictures : public Testing::DrawnPlayTest {
protected:
    WaterPictures() : Testing::DrawnPlayTest({480, 270}) {
        LaunchAndSpawn(OnTheDeck);
        Testing::SettleStream(*this);
    }

    static Vector3 OnScreen(const Vector3& world) { return Engine::Camera::Main()->WorldToScreenPoint(world); }

    /// Kept where `DROVIK_PICTURES` names, to be looked at.
    Picture Look(std::string_view name) {
        Engine::Screenshot shot = Capture();
        if (const char* folder = std::getenv("DROVIK_PICTURES")) {
            Engine::Image image(shot.Size);
            image.Pixels = shot.Pixels;
            Files::Write(Path(folder) / fmt::format("{}.png", name), image.EncodePng());
        }
        return Picture(std::move(shot));
    }

    void Command(std::string_view line) {
        Server.Receive(*Server.Find(Me().ID()), Message(Rpc::ServerCommand).Str32(line));
        Client().CatchUp(Server);
    }
};

bool IsHull(const Color& c) {
    return c.r > 0.5f && c.r - c.g > 0.25f && c.b - c.g > 0.1f;
}

bool IsSea(const Color& c) {
    return c.b > c.r + 0.1f && c.b > 0.3f;
}

/// A boat put on the water that was already there floats on it, rocking, its hull on the water line at dusk.
TEST_F(WaterPictures, ABoatOnTheWavesAtDuskShowsItsHullOnTheWaterLine) {
    Command("/time 19");
    Send(Rules::VehicleAdd(1, {Dinghy, Swapped(Town::BoatMooring), 180, Pink, Pink}));
    RunUntil([] { return Vehicles::VehiclesPool::Get(1) && !Vehicles::VehiclesPool::Get(1)->IsFreezed(); });
    const Vehicles::BaseVehicle& boat = *Vehicles::VehiclesPool::Get(1);
    RunFor(3);
    EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("missing 'Anchor'")));
    ASSERT_TRUE(boat.Buoyancy()->IsInWater());
    ASSERT_NEAR(boat.Object().Position().y, 0, 0.6f) << "afloat";

    const Vector3 middle = boat.Object().Position();
    Send(Message(Rpc::SetCameraPos).Vec(Swapped(middle + Vector3(7, 1.2f, -4))));
    Send(Message(Rpc::SetCameraLookAt).Vec(Swapped(middle)));
    RunFor(0.5f);
    const Picture picture = Look("a boat at dusk");
    const Vector3 hull = OnScreen(boat.Object().Position());
    const ScreenBox around{glm::ivec2(hull) - glm::ivec2(90, 40), glm::ivec2(hull) + glm::ivec2(90, 40)};
    const int hullPixels = picture.Count(around, IsHull);
    EXPECT_GT(hullPixels, 400);
    EXPECT_EQ(picture.Count(picture.Whole(), IsHull), hullPixels) << "nowhere else";
    // Below the hull's lowest pixels is the sea, and the hull is tilted with the waves.
    const std::optional<Vector2> pink = picture.Middle(around, IsHull);
    ASSERT_TRUE(pink);
    int lowest = around.Max.y;
    for (int y = around.Min.y; y <= around.Max.y; ++y) {
        if (picture.Count({{around.Min.x, y}, {around.Max.x, y}}, IsHull) > 0) {
            lowest = y;
            break;
        }
    }
    const ScreenBox under{{FloorTo(pink->x) - 20, lowest - 12}, {FloorTo(pink->x) + 20, lowest - 3}};
    EXPECT_GT(picture.Count(under, IsSea), under.Area() * 3 / 4);
    EXPECT_GT(Math::Angle(boat.Object().Up(), Math::Up), 0.3f) << "degrees";
}

} // namespace
} // namespace Drovik::Sandbox
