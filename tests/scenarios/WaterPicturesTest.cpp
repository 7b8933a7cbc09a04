#include "KeptPicture.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "game/physics/Buoyancy.h"
#include "game/presentation/ambience/WorldTime.h"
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
    Picture Look(std::string_view name) { return Testing::KeptPicture(Capture(), name); }

    void Command(std::string_view line) {
        Server.Receive(*Server.Find(Me().ID()), Message(Rpc::ServerCommand).Str32(line));
        Client().CatchUp(Server);
    }
};

float Brightness(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

/// How much redder than blue.
float Warmth(const Color& c) {
    return c.r / std::max(c.b, 0.01f);
}

/// Pink, in the low light too.
bool IsHull(const Color& c) {
    return c.r > 0.35f && c.r - c.g > 0.2f && c.b - c.g > 0.1f;
}

/// Blue, or at dusk the grey of the sky's reflection.
bool IsSea(const Color& c) {
    return c.b > c.g && c.b > c.r - 0.05f && !IsHull(c);
}

/// A boat put on the water that was already there floats on it, rocking, its hull on the water line at dusk; the sun
/// low in the west makes the picture darker and warmer than the same at noon.
TEST_F(WaterPictures, ABoatOnTheWavesAtDuskShowsItsHullOnTheWaterLine) {
    Command("/time 20.5"); // half an hour before the sun sets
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
    EXPECT_GT(picture.Count(under, IsSea), under.Area() / 2) << "the rest is the hull's reflection";
    EXPECT_GT(Math::Angle(boat.Object().Up(), Math::Up), 0.3f) << "degrees";

    const float sunHeight = 90 - Math::Angle(-WorldTime::Sun().Forward(), Math::Up);
    EXPECT_TRUE(sunHeight > 0 && sunHeight < 15) << sunHeight << " degrees above the horizon";
    Command("/time 15");
    RunFor(0.5f);
    const Picture noon = Look("a boat at noon");
    const ScreenBox sky{{0, picture.Size().y * 3 / 4}, picture.Size() - 1};
    const ScreenBox sea{{0, 0}, {picture.Size().x - 1, picture.Size().y / 3}};
    EXPECT_LT(Brightness(picture.Mean(sea)), Brightness(noon.Mean(sea)) * 0.85f) << "the sea lies in the dusk";
    // The sky towards the sun is as bright as by day, but all is in its warm light.
    for (const auto& [part, box] : {std::pair{"the whole", picture.Whole()}, {"the sky", sky}, {"the sea", sea}}) {
        SCOPED_TRACE(part);
        EXPECT_GT(Warmth(picture.Mean(box)), Warmth(noon.Mean(box)) * 1.3f);
    }
}

} // namespace
} // namespace Drovik::Sandbox
