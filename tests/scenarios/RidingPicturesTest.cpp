#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "game/players/abilities/Drive.h"
#include "game/players/characters/Character.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/vehicles/controllers/Bike.h"
#include "game/vehicles/controllers/Quad.h"
#include "sandbox/content/vehicles/VehicleIds.h"
#include "tests/harness/PlayTest.h"
#include "tests/harness/StreamedWorld.h"
#include "tests/support/Picture.h"

#include <cstdlib>

namespace Drovik::Sandbox {
namespace {

using Testing::Picture;
using Testing::ScreenBox;
using Vehicles::WheeledVehicle;

constexpr uint8_t Pink = 126; ///< of the vehicle colours: nothing on the square is of it
const Vector3 OnTheSquare(0, 10, -20), Parking(4, 10.3f, -20);

bool IsPaint(const Color& c) {
    return c.r > 0.5f && c.r - c.g > 0.25f && c.b - c.g > 0.1f;
}

/// Bikes and quads ridden on the square, seen from a camera that the server puts.
class RidingPictures : public Testing::DrawnPlayTest {
protected:
    RidingPictures() : Testing::DrawnPlayTest({480, 270}) {
        LaunchAndSpawn(OnTheSquare);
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

    /// Painted pink all over, on the ground, with the player in the saddle and its engine running.
    WheeledVehicle& Ride(VehicleId id, int model) {
        Send(Rules::VehicleAdd(id, {model, Swapped(Parking), 0, Pink, Pink}));
        RunUntil([id] { return Vehicles::VehiclesPool::Get(id) && !Vehicles::VehiclesPool::Get(id)->IsFreezed(); });
        RunFor(1);
        Send(Message(Rpc::PutPlayerInVehicle).U16(id).U8(0));
        RunUntil([] { return Me().Controller()->GetAbility<Players::Drive>()->DriveState() == Players::DriveState::SitDriver; });
        WheeledVehicle& vehicle = *Vehicles::VehiclesPool::Get<WheeledVehicle>(id);
        if (auto* engine = dynamic_cast<Vehicles::IEngine*>(&vehicle))
            engine->SetEngineState(true);
        return vehicle;
    }

    /// The camera `back` metres behind the vehicle, level with its heading, and `up` above, looking at it.
    void LookFromBehind(const WheeledVehicle& vehicle, float back, float up) {
        const Vector3 at = vehicle.Object().Position();
        Vector3 ahead = vehicle.Object().Forward();
        ahead = Math::Normalize(Vector3(ahead.x, 0, ahead.z));
        Send(Message(Rpc::SetCameraPos).Vec(Swapped(at - ahead * back + Math::Up * up)));
        Send(Message(Rpc::SetCameraLookAt).Vec(Swapped(at + Math::Up * 0.5f)));
        RunFrame();
    }

    /// Degrees by which the paint's outline slopes on the screen, anticlockwise: the slope of a line fitted through the
    /// middle of each column of it.
    static float Slope(const Picture& picture, const ScreenBox& box) {
        Vector2 mean(0), moments(0);
        std::vector<Vector2> middles;
        for (int x = box.Min.x; x <= box.Max.x; ++x) {
            if (const auto middle = picture.Middle({{x, box.Min.y}, {x, box.Max.y}}, IsPaint))
                middles.push_back(*middle);
        }
        for (const Vector2& middle : middles)
            mean += middle / static_cast<float>(middles.size());
        for (const Vector2& middle : middles) {
            const Vector2 d = middle - mean;
            moments += Vector2(d.x * d.y, d.x * d.x);
        }
        return Math::Rad2Deg * std::atan2(moments.x, moments.y);
    }
};

/// From behind, the bike stands straight on the screen while it rides straight on, and slopes with its lean in a turn.
TEST_F(RidingPictures, ABikeIsSeenLeaningIntoATurn) {
    const auto& bike = dynamic_cast<const Vehicles::Bike&>(Ride(1, VehicleIds::Motorbike));
    SetKey("w", true);
    RunFor(2);
    LookFromBehind(bike, 4, 1.2f);
    const Vector3 middle = OnScreen(bike.Object().Position() + Math::Up * 0.6f);
    const ScreenBox around{glm::ivec2(middle) - glm::ivec2(70, 60), glm::ivec2(middle) + glm::ivec2(70, 60)};
    const Picture straight = Look("a motorbike riding straight on");
    EXPECT_GT(straight.Count(around, IsPaint), 150);
    EXPECT_NEAR(Slope(straight, around), 0, 3);

    SetKey("d", true);
    RunFor(2.5f);
    ASSERT_GT(bike.LeanAngle(), 8) << "to the right";
    LookFromBehind(bike, 4, 1.2f);
    const Vector3 leaning = OnScreen(bike.Object().Position() + Math::Up * 0.6f);
    const ScreenBox aroundLeaning{glm::ivec2(leaning) - glm::ivec2(70, 60), glm::ivec2(leaning) + glm::ivec2(70, 60)};
    const Picture turning = Look("a motorbike leaning into a turn");
    SetKey("d", false);
    SetKey("w", false);
    EXPECT_GT(turning.Count(aroundLeaning, IsPaint), 150);
    // Leaning right, its top goes right and its outline slopes down to the right.
    EXPECT_NEAR(Slope(turning, aroundLeaning), -bike.LeanAngle(), 8);
}

/// A camera that stands still sees the motorbike and the quad drawn where they are as they ride past it, whole.
TEST_F(RidingPictures, AMotorbikeAndAQuadAreDrawnWhereTheyRide) {
    VehicleId id = 0;
    for (const int model : {VehicleIds::Motorbike, VehicleIds::Quad}) {
        SCOPED_TRACE(model);
        WheeledVehicle& vehicle = Ride(++id, model);
        SetKey("w", true);
        RunFor(1.5f);
        const Vector3 at = vehicle.Object().Position();
        Send(Message(Rpc::SetCameraPos).Vec(Swapped(at + Vector3(9, 1.5f, 6))));
        Send(Message(Rpc::SetCameraLookAt).Vec(Swapped(at + Vector3(0, 0.5f, 6))));
        std::vector<std::pair<Vector3, Vector2>> seen; ///< where it was, and where its paint was drawn
        for (int shot = 0; shot < 3; ++shot) {
            RunFor(0.25f);
            const Picture picture = Look(fmt::format("{} riding past, {}", model, shot));
            const std::optional<Vector2> paint = picture.Middle(picture.Whole(), IsPaint);
            ASSERT_TRUE(paint);
            EXPECT_GT(picture.Count(picture.Whole(), IsPaint), 400);
            seen.emplace_back(vehicle.Object().Position(), *paint);
        }
        SetKey("w", false);
        EXPECT_GT(seen.back().first.z - seen.front().first.z, 2) << "it rode on";
        // The paint moves across the screen as its body does.
        for (size_t shot = 1; shot < seen.size(); ++shot) {
            const Vector3 moved = OnScreen(seen[shot].first) - OnScreen(seen[shot - 1].first);
            EXPECT_NEAR(seen[shot].second.x - seen[shot - 1].second.x, moved.x, 8) << "shot " << shot;
        }
        Send(Message(Rpc::RemovePlayerFromVehicle));
        RunUntil([] { return !Me().Controller()->GetAbility<Players::Drive>()->IsActive(); });
        Vehicles::VehiclesPool::Remove(id);
        Await(Me().SetPosition(OnTheSquare, false));
        Send(Message(Rpc::SetCameraBehindPlayer));
    }
}

} // namespace
} // namespace Drovik::Sandbox
