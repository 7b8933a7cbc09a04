#include "KeptPicture.h"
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

/// The rider's red, in the light and in the shade, unlike the square's brown tiles.
bool IsShirt(const Color& c) {
    return c.r > 0.3f && c.g < 0.45f * c.r && c.b < 0.4f * c.r;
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
    Picture Look(std::string_view name) { return Testing::KeptPicture(Capture(), name); }

    /// Painted pink all over, on the ground, with the player in the saddle and its engine running.
    WheeledVehicle& Ride(VehicleId id, int model) {
        Send(Rules::VehicleAdd(id, {model, Swapped(Parking), 0, Pink, Pink}));
        RunUntil([id] { return Vehicles::VehiclesPool::Get(id) && !Vehicles::VehiclesPool::Get(id)->IsFreezed(); });
        RunFor(1);
        Send(Message(Rpc::PutPlayerInVehicle).U16(id).U8(0));
        RunUntil([] {
            return Me().Controller()->GetAbility<Players::Drive>()->DriveState() == Players::DriveState::SitDriver;
        });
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

    /// Degrees to the right of the screen's vertical of the line from the middle of the vehicle's paint up to the
    /// middle of its rider's shirt; null if either isn't seen.
    static std::optional<float> Tilt(const Picture& picture, const ScreenBox& box) {
        const auto paint = picture.Middle(box, IsPaint), shirt = picture.Middle(box, IsShirt);
        if (!paint || !shirt)
            return std::nullopt;
        const Vector2 up = *shirt - *paint;
        return Math::Rad2Deg * std::atan2(up.x, up.y);
    }

    /// The pixels within `reach` of where a point a little above the vehicle's origin is drawn.
    static ScreenBox Around(const WheeledVehicle& vehicle, glm::ivec2 reach) {
        const glm::ivec2 middle(OnScreen(vehicle.Object().Position() + Math::Up * Middle));
        return {middle - reach, middle + reach};
    }

    static constexpr float Middle = 0.6f; ///< metres above the origin, about the middle of what is drawn
};

/// From behind, the bike stands straight on the screen while it rides straight on, and slopes with its lean in a turn.
TEST_F(RidingPictures, ABikeIsSeenLeaningIntoATurn) {
    const auto& bike = dynamic_cast<const Vehicles::Bike&>(Ride(1, VehicleIds::Motorbike));
    constexpr glm::ivec2 Reach(70, 80);
    SetKey("w", true);
    RunFor(2);
    LookFromBehind(bike, 4, 1.2f);
    const Picture straight = Look("a motorbike riding straight on");
    EXPECT_GT(straight.Count(Around(bike, Reach), IsPaint), 100);
    const std::optional<float> upright = Tilt(straight, Around(bike, Reach));
    ASSERT_TRUE(upright);
    EXPECT_NEAR(*upright, 0, 3);

    SetKey("d", true);
    RunFor(2.5f);
    ASSERT_GT(bike.LeanAngle(), 8) << "to the right";
    LookFromBehind(bike, 4, 1.2f);
    const Picture turning = Look("a motorbike leaning into a turn");
    SetKey("d", false);
    SetKey("w", false);
    EXPECT_GT(turning.Count(Around(bike, Reach), IsPaint), 100);
    const std::optional<float> leaning = Tilt(turning, Around(bike, Reach));
    ASSERT_TRUE(leaning);
    EXPECT_NEAR(*leaning, bike.LeanAngle(), 6) << "the rider above the bike, to the right";
}

/// A camera that stands still sees the bicycle, the motorbike and the quad drawn where they are as they ride past it,
/// whole.
TEST_F(RidingPictures, EachRiddenKindIsDrawnWhereItRides) {
    VehicleId id = 0;
    // A bicycle's frame is a few thin tubes of paint.
    for (const auto& [model, leastPaint] :
         {std::pair{VehicleIds::Bmx, 15}, {VehicleIds::Motorbike, 100}, {VehicleIds::Quad, 100}}) {
        SCOPED_TRACE(model);
        WheeledVehicle& vehicle = Ride(++id, model);
        SetKey("w", true);
        RunFor(1.5f);
        const Vector3 at = vehicle.Object().Position();
        Send(Message(Rpc::SetCameraPos).Vec(Swapped(at + Vector3(9, 1.5f, 6))));
        Send(Message(Rpc::SetCameraLookAt).Vec(Swapped(at + Vector3(0, 0.5f, 6))));
        constexpr glm::ivec2 Reach(60, 40);
        std::optional<std::pair<Vector2, Vector2>> last; ///< where its paint was drawn, and off its middle
        for (int shot = 0; shot < 3; ++shot) {
            RunFor(0.25f);
            const Picture picture = Look(fmt::format("{} riding past, {}", model, shot));
            const ScreenBox around = Around(vehicle, Reach);
            const std::optional<Vector2> paint = picture.Middle(around, IsPaint);
            ASSERT_TRUE(paint);
            EXPECT_GT(picture.Count(around, IsPaint), leastPaint);
            // Drawn where its body is, not where it was: the same way off the point below as it moves on.
            const Vector2 offset = *paint - Vector2(OnScreen(vehicle.Object().Position() + Math::Up * Middle));
            if (last) {
                EXPECT_GT(Math::Distance(*paint, last->first), 40) << "it moves across the screen";
                EXPECT_LT(Math::Distance(offset, last->second), 4) << "shot " << shot;
            }
            last = {*paint, offset};
        }
        SetKey("w", false);
        Send(Message(Rpc::RemovePlayerFromVehicle));
        RunUntil([] { return !Me().Controller()->GetAbility<Players::Drive>()->IsActive(); });
        Vehicles::VehiclesPool::Remove(id);
        Await(Me().SetPosition(OnTheSquare, false));
        Send(Message(Rpc::SetCameraBehindPlayer));
    }
}

} // namespace
} // namespace Drovik::Sandbox
