#include "KeptPicture.h"
#include "engine/render/Camera.h"
#include "game/players/abilities/Drive.h"
#include "game/players/characters/Character.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/vehicles/controllers/Automobile.h"
#include "game/vehicles/effects/TireEffects.h"
#include "sandbox/content/town/Ground.h"
#include "tests/harness/PlayTest.h"
#include "tests/harness/StreamedWorld.h"

namespace Drovik::Sandbox {
namespace {

using Testing::Picture;
using Testing::ScreenBox;
using Vehicles::WheeledVehicle;

constexpr int Saloon = 400;
constexpr VehicleId Car = 1;
const Vector3 OnTheSquare(0, 10, -20);
const Color SmokeGrey(0.82f, 0.82f, 0.84f, 1), Dust(0.86f, 0.76f, 0.56f, 1); ///< as the grounds tint them

float Brightness(const Color& c) {
    return (c.r + c.g + c.b) / 3;
}

float Saturation(const Color& c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

/// Whether a cloud of `tint` drew the pixel towards itself, and no further from grey than the ground was.
auto TintedTowards(const Color& tint, float extraSaturation) {
    return [tint, extraSaturation](const Color& shown, const Color& hidden) {
        return Math::Distance(Vector3(shown), Vector3(tint)) < Math::Distance(Vector3(hidden), Vector3(tint)) &&
               Saturation(shown) <= std::max(Saturation(hidden), Saturation(tint)) + extraSaturation;
    };
}

/// What the effects' objects of one kind add to a picture: the pixels that they change, in their colours with them
/// shown and without.
struct Added {
    std::vector<std::pair<glm::ivec2, Color>> Pixels;
    std::vector<Color> Under;

    int Count(const std::function<bool(const Color& shown, const Color& hidden)>& test) const {
        int count = 0;
        for (size_t i = 0; i < Pixels.size(); ++i)
            count += test(Pixels[i].second, Under[i]) ? 1 : 0;
        return count;
    }
};

/// A saloon skidding on the square and running onto the sand, pictured with and without its tyres' marks and what
/// they throw up.
class TyreMarksPictures : public Testing::DrawnPlayTest {
protected:
    TyreMarksPictures() : Testing::DrawnPlayTest({480, 270}) {
        LaunchAndSpawn(OnTheSquare);
        Testing::SettleStream(*this);
    }

    WheeledVehicle& Drive(const Vector3& position) {
        Send(Rules::VehicleAdd(Car, {Saloon, Swapped(position), 0}));
        RunUntil([] { return Vehicles::VehiclesPool::Get(Car) && !Vehicles::VehiclesPool::Get(Car)->IsFreezed(); });
        RunFor(0.5f);
        Send(Message(Rpc::PutPlayerInVehicle).U16(Car).U8(0));
        RunUntil([] {
            return Me().Controller()->GetAbility<Players::Drive>()->DriveState() == Players::DriveState::SitDriver;
        });
        WheeledVehicle& vehicle = *Vehicles::VehiclesPool::Get<WheeledVehicle>(Car);
        if (auto* engine = dynamic_cast<Vehicles::IEngine*>(&vehicle))
            engine->SetEngineState(true);
        return vehicle;
    }

    /// Runs `seconds`, and gives where the wheels touched the ground while they slid.
    std::vector<Vector3> RunSkidding(const WheeledVehicle& vehicle, float seconds) {
        std::vector<Vector3> points;
        for (float left = seconds; left > 0; left -= Testing::ManualScene::FrameTime) {
            RunFrame();
            for (const WheelPhysics* wheel : vehicle.Physics().Wheels()) {
                if (wheel->IsGrounded() && wheel->CombinedTireSlip > 1.5f)
                    points.push_back(wheel->Hit().GroundPoint);
            }
        }
        return points;
    }

    void LookAt(const Vector3& from, const Vector3& at) {
        Send(Message(Rpc::SetCameraPos).Vec(Swapped(from)));
        Send(Message(Rpc::SetCameraLookAt).Vec(Swapped(at)));
        RunFrame();
    }

    static Vector3 OnScreen(const Vector3& world) { return Engine::Camera::Main()->WorldToScreenPoint(world); }

    /// The particles alive in the effects' systems named `name`.
    static int Alive(std::string_view name) {
        int alive = 0;
        for (const Engine::SceneObject* child : Vehicles::TireEffects::Instance()->Object().Children()) {
            if (child->Name() == name)
                alive += child->Get<Engine::ParticleSystem>()->AliveCount();
        }
        return alive;
    }

    /// Runs with the keys held until `count` particles of `name` are up; false if they weren't within `seconds`.
    bool RunUntilThrown(std::string_view name, int count, float seconds, const std::function<void(float)>& drive = {}) {
        for (float time = 0; time < seconds; time += Testing::ManualScene::FrameTime) {
            if (drive)
                drive(time);
            RunFrame();
            if (Alive(name) >= count)
                return true;
        }
        return false;
    }

    /// The effects' objects named `name`, shown and then hidden, in one still moment.
    Added Pictured(std::string_view name, std::string_view picture) {
        std::vector<Engine::SceneObject*> found;
        for (Engine::SceneObject* child : Vehicles::TireEffects::Instance()->Object().Children()) {
            if (child->Name() == name)
                found.push_back(child);
        }
        EXPECT_FALSE(found.empty()) << name;
        const Picture shown = Testing::KeptPicture(Capture(), picture);
        for (Engine::SceneObject* object : found)
            object->SetActive(false);
        const Picture hidden = Testing::KeptPicture(Capture(), fmt::format("{}, without", picture));
        for (Engine::SceneObject* object : found)
            object->SetActive(true);
        Added added;
        const ScreenBox whole = shown.Whole();
        for (int y = whole.Min.y; y <= whole.Max.y; ++y) {
            for (int x = whole.Min.x; x <= whole.Max.x; ++x) {
                const Color with = shown.At({x, y}), without = hidden.At({x, y});
                if (Math::Distance(Vector3(with), Vector3(without)) > 0.06f) {
                    added.Pixels.emplace_back(glm::ivec2(x, y), with);
                    added.Under.push_back(without);
                }
            }
        }
        return added;
    }
};

/// Seen from above after a handbrake turn, the square is darker where the sliding wheels went, and nowhere else.
TEST_F(TyreMarksPictures, AHandbrakeTurnLeavesDarkMarksWhereTheWheelsSlid) {
    WheeledVehicle& car = Drive({10, 10.3f, -40});
    SetKey("w", true);
    RunFor(2.5f);
    SetKey("w", false);
    SetKey("d", true);
    SetKey("space", true);
    const std::vector<Vector3> slid = RunSkidding(car, 1.5f);
    SetKey("d", false);
    SetKey("space", false);
    ASSERT_GT(slid.size(), 20u) << "the wheels slid";
    RunFor(1.5f);
    Send(Message(Rpc::RemovePlayerFromVehicle));
    RunUntil([] { return !Me().Controller()->GetAbility<Players::Drive>()->IsActive(); });
    Vehicles::VehiclesPool::Remove(Car);
    Await(Me().SetPosition(OnTheSquare, false));

    Vector3 middle(0);
    for (const Vector3& point : slid)
        middle += point / static_cast<float>(slid.size());
    LookAt(middle + Vector3(0, 16, -4), middle);
    const Added marks = Pictured("Tire Marks Mesh", "tyre marks after a handbrake turn");

    constexpr float Near = 12; ///< pixels from where a sliding wheel touched
    std::vector<Vector2> traces;
    for (const Vector3& point : slid)
        traces.emplace_back(OnScreen(point));
    // A mark fades out at its old end, where it darkens the ground only a little.
    const int darker = marks.Count(
        [](const Color& shown, const Color& hidden) { return Brightness(shown) < Brightness(hidden) - 0.06f; });
    const int lighter =
        marks.Count([](const Color& shown, const Color& hidden) { return Brightness(shown) > Brightness(hidden); });
    int onTheTrail = 0;
    for (const auto& [pixel, color] : marks.Pixels) {
        onTheTrail += std::ranges::any_of(
            traces, [&](const Vector2& trace) { return Math::Distance(trace, Vector2(pixel)) < Near; });
    }
    EXPECT_GT(marks.Pixels.size(), 200u) << "marks are seen";
    EXPECT_EQ(lighter, 0) << "they only darken the ground";
    EXPECT_GT(darker, marks.Pixels.size() / 2) << "and clearly";
    EXPECT_GT(onTheTrail, 0.95f * static_cast<float>(marks.Pixels.size())) << "along the wheels' way";
}

/// Circling on full lock with the gas held spins and slides the wheels on the square; within seconds they smoke, a
/// light grey cloud over the dark road that the car leaves behind.
TEST_F(TyreMarksPictures, WheelsSpinningOnTheRoadRaiseGreySmoke) {
    WheeledVehicle& car = Drive({10, 10.3f, -40});
    SetKey("w", true);
    RunFor(3);
    SetKey("d", true);
    const auto drift = [&](float time) { SetKey("space", std::fmod(time, 1.2f) < 0.4f); };
    ASSERT_TRUE(RunUntilThrown("Tyre Smoke", 6, 40, drift)) << Alive("Tyre Smoke") << " particles of smoke";
    SetKey("w", false);
    SetKey("d", false);
    const Vector3 at = car.Object().Position();
    LookAt(at + Vector3(0, 3, -8), at);
    const Added smoke = Pictured("Tyre Smoke", "tyre smoke while circling");

    EXPECT_GT(smoke.Pixels.size(), 30u) << "smoke is seen";
    EXPECT_GT(smoke.Count(TintedTowards(SmokeGrey, 0.01f)), 0.9f * static_cast<float>(smoke.Pixels.size()))
        << "light grey over the ground";
}

/// On the sand by the square's edge the wheels throw up dust as soon as they roll fast: sand-coloured, low over the
/// ground.
TEST_F(TyreMarksPictures, WheelsRollingFastOnSandThrowUpSandColouredDust) {
    using Town::SandPatch;
    const float x = (SandPatch::MinX + SandPatch::MaxX) / 2;
    WheeledVehicle& car = Drive({x, 10.35f, -SandPatch::ReachZ + 4});
    SetKey("w", true);
    ASSERT_TRUE(RunUntilThrown("Dust", 40, 8)) << Alive("Dust") << " particles of dust";
    SetKey("w", false);
    EXPECT_EQ(Alive("Tyre Smoke"), 0) << "no smoke from rolling on sand";
    const Vector3 at = car.Object().Position();
    LookAt(at + Vector3(-12, 1.5f, 0), at + Vector3(0, 1, 0));
    const Added dust = Pictured("Dust", "dust on the sand");

    const auto sandy = [](const Color& shown, const Color& hidden) {
        const bool warm = shown.r > shown.b && shown.r - shown.b >= hidden.r - hidden.b - 0.01f;
        return warm && TintedTowards(Dust, 0.02f)(shown, hidden);
    };
    EXPECT_GT(dust.Pixels.size(), 200u) << "dust is seen";
    EXPECT_GT(dust.Count(sandy), 0.9f * static_cast<float>(dust.Pixels.size())) << "in the colour of sand";
}

} // namespace
} // namespace Drovik::Sandbox
