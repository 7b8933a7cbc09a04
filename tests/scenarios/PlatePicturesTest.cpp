#include "KeptPicture.h"
#include "engine/render/Camera.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/vehicles/parts/LicensePlate.h"
#include "sandbox/server/VehicleModels.h"
#include "tests/harness/PlayTest.h"
#include "tests/harness/StreamedWorld.h"

namespace Drovik::Sandbox {
namespace {

using Testing::Picture;
using Testing::ScreenBox;

constexpr uint8_t Black = 0; ///< of the vehicle colours, so that the plate stands out from the body
const Vector3 OnTheSquare(0, 10, -20), Parking(4, 10.3f, -20);

bool IsPlate(const Color& c) {
    const float least = std::min({c.r, c.g, c.b}), most = std::max({c.r, c.g, c.b});
    // In the car's shadow the white plate takes the sky's blue; the square's sand is as light, but yellow.
    return least > 0.42f && most - least < 0.15f && c.b >= c.r - 0.02f;
}

bool IsInk(const Color& c) {
    return std::max({c.r, c.g, c.b}) < 0.36f;
}

/// The smallest box that holds every pixel of the tint within `box`; null for none.
std::optional<ScreenBox> Bounding(const Picture& picture, const ScreenBox& box, bool (*tint)(const Color&)) {
    std::optional<ScreenBox> found;
    for (int y = std::max(box.Min.y, 0); y <= std::min(box.Max.y, picture.Size().y - 1); ++y) {
        for (int x = std::max(box.Min.x, 0); x <= std::min(box.Max.x, picture.Size().x - 1); ++x) {
            if (!tint(picture.At({x, y})))
                continue;
            found = found ? ScreenBox{glm::min(found->Min, {x, y}), glm::max(found->Max, {x, y})}
                          : ScreenBox{{x, y}, {x, y}};
        }
    }
    return found;
}

/// The box of the largest patch of plate-coloured pixels that reaches within `reach` of `seed`; null for none.
std::optional<ScreenBox> PlateAround(const Picture& picture, glm::ivec2 seed, int reach) {
    const auto isPlate = [&](glm::ivec2 p) {
        return glm::all(glm::greaterThanEqual(p, glm::ivec2(0))) && glm::all(glm::lessThan(p, picture.Size())) &&
               IsPlate(picture.At(p));
    };
    std::set<std::pair<int, int>> seen;
    std::optional<ScreenBox> largest;
    size_t largestCount = 0;
    for (int y = seed.y - reach; y <= seed.y + reach; ++y) {
        for (int x = seed.x - reach; x <= seed.x + reach; ++x) {
            if (!isPlate({x, y}) || !seen.insert({x, y}).second)
                continue;
            ScreenBox box{{x, y}, {x, y}};
            size_t count = 0;
            std::vector<glm::ivec2> open{{x, y}};
            while (!open.empty()) {
                const glm::ivec2 p = open.back();
                open.pop_back();
                ++count;
                box = {glm::min(box.Min, p), glm::max(box.Max, p)};
                for (const glm::ivec2& step :
                     {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
                    const glm::ivec2 next = p + step;
                    if (isPlate(next) && seen.insert({next.x, next.y}).second)
                        open.push_back(next);
                }
            }
            if (count > largestCount) {
                largest = box;
                largestCount = count;
            }
        }
    }
    return largest;
}

/// A parked car's plate, seen from behind.
class PlatePictures : public Testing::DrawnPlayTest {
protected:
    PlatePictures() : Testing::DrawnPlayTest({960, 540}) {
        LaunchAndSpawn(OnTheSquare);
        Testing::SettleStream(*this);
    }
};

/// A plate sent before its car is there is drawn once the car is: at 5 m its dark strokes cross the light plate.
TEST_F(PlatePictures, APlatesTextIsLegibleFiveMetresBehindTheCar) {
    constexpr VehicleId Id = 1;
    Send(Message(Custom::SetVehicleLicensePlate).I32(Id).I32(1).Str32("А123ВС").Str32("77"));
    Send(Rules::VehicleAdd(Id, {VehicleModels::Saloon, Swapped(Parking), 0, Black, Black}));
    RunUntil([] { return Vehicles::VehiclesPool::Get(Id) && !Vehicles::VehiclesPool::Get(Id)->IsFreezed(); });
    const Vehicles::BaseVehicle& car = *Vehicles::VehiclesPool::Get(Id);
    const auto* plate = car.Object().Get<Vehicles::Parts::LicensePlate>();
    ASSERT_NE(plate, nullptr);
    RunUntil([&] { return plate->PlateMaterial() && plate->PlateMaterial()->MainTexture(); });
    EXPECT_EQ(plate->Type(), Vehicles::LicensePlateType::RU);
    RunFor(1);

    const Vector3 rear = car.Object().TransformPoint({0, car.Bounds.Min.y + 0.45f, car.Bounds.Min.z});
    const Vector3 back = -Math::Normalize(Vector3(car.Object().Forward().x, 0, car.Object().Forward().z));
    Send(Message(Rpc::SetCameraPos).Vec(Swapped(rear + back * 5.f + Math::Up * 0.3f)));
    Send(Message(Rpc::SetCameraLookAt).Vec(Swapped(rear)));
    RunFor(0.5f);
    const Picture picture = Testing::KeptPicture(Capture(), "a car's plate from five metres behind");

    // The largest light patch is the plate's margin under its number, which the glyphs stand on.
    const glm::ivec2 middle(Engine::Camera::Main()->WorldToScreenPoint(rear));
    const auto margin = PlateAround(picture, middle, 60);
    ASSERT_TRUE(margin) << "no plate around " << middle.x << ", " << middle.y;
    const int width = margin->Max.x - margin->Min.x + 1;
    EXPECT_GT(width, 40) << "pixels of plate across";

    // Above it, the strokes: dark, but with light between them, from one end of the number to the other.
    constexpr int TextRows = 8;
    const ScreenBox text{{margin->Min.x, margin->Max.y + 1}, {margin->Max.x, margin->Max.y + TextRows}};
    const int ink = picture.Count(text, IsInk), gaps = picture.Count(text, IsPlate);
    EXPECT_GT(ink, text.Area() / 8);
    EXPECT_GT(gaps, text.Area() / 8) << "text, not a dark band";
    const auto strokes = Bounding(picture, text, IsInk);
    ASSERT_TRUE(strokes);
    EXPECT_GT(strokes->Max.x - strokes->Min.x, 0.7f * static_cast<float>(width));
}

} // namespace
} // namespace Drovik::Sandbox
