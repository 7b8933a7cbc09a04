#include "KeptPicture.h"
#include "engine/render/Camera.h"
#include "game/vehicles/VehiclesPool.h"
#include "sandbox/content/vehicles/TuningParts.h"
#include "sandbox/content/vehicles/VehicleIds.h"
#include "tests/harness/PlayTest.h"
#include "tests/harness/StreamedWorld.h"

namespace Drovik::Sandbox {
namespace {

using Testing::Picture;
using Testing::ScreenBox;
using Transform = VehicleModelData::TransformComponentType;

constexpr uint8_t Pink = 126; ///< of the vehicle colours: nothing on the square is of it
constexpr VehicleId Car = 1;
const Vector3 OnTheSquare(0, 10, -20), Parking(4, 10.3f, -20);

bool IsPaint(const Color& c) {
    return c.r > 0.5f && c.r - c.g > 0.25f && c.b - c.g > 0.1f;
}

bool IsGreen(const Color& c) {
    return c.g > 0.12f && c.g > 1.6f * c.r && c.g > 1.6f * c.b;
}

/// A pink saloon parked on the square, which the server tunes and tints.
class TuningPictures : public Testing::DrawnPlayTest {
protected:
    TuningPictures() : Testing::DrawnPlayTest({480, 270}) {
        LaunchAndSpawn(OnTheSquare);
        Testing::SettleStream(*this);
        Send(Rules::VehicleAdd(Car, {VehicleIds::Saloon, Swapped(Parking), 0, Pink, Pink}));
        RunUntil([] { return Vehicles::VehiclesPool::Get(Car) && !Vehicles::VehiclesPool::Get(Car)->IsFreezed(); });
        RunFor(1);
    }

    Vehicles::BaseVehicle& Saloon() const { return *Vehicles::VehiclesPool::Get(Car); }

    Picture Look(std::string_view name) {
        RunFrame();
        return Testing::KeptPicture(Capture(), name);
    }

    /// The camera at `from`, in the car's axes and from its origin, looking at the point `at` of it.
    void LookAt(const Vector3& from, const Vector3& at) {
        const Engine::SceneObject& car = Saloon().Object();
        Send(Message(Rpc::SetCameraPos).Vec(Swapped(car.TransformPoint(from))));
        Send(Message(Rpc::SetCameraLookAt).Vec(Swapped(car.TransformPoint(at))));
        RunFrame();
    }

    /// The pixels within `reach` of where a point of the car is drawn.
    ScreenBox Around(const Vector3& world, glm::ivec2 reach) const {
        const glm::ivec2 middle(Engine::Camera::Main()->WorldToScreenPoint(world));
        return {middle - reach, middle + reach};
    }

    Vector3 PointOf(Transform type, const Vector3& offset = {}) const {
        return Saloon().ModelData().TransformsMap.at(type)->Position() + offset;
    }
};

/// Seen from behind and above, the wing stands in pink above the boot once the server fits it, and is gone again
/// when the server takes it off.
TEST_F(TuningPictures, ASpoilerComesWithItsMessageAndGoesWithTheRemoval) {
    LookAt({0, 2.2f, -7}, {0, 0.3f, -1.5f});
    const ScreenBox aboveBoot = Around(PointOf(Transform::SpoilerUpgrade, Math::Up * 0.45f), {60, 10});
    const int bare = Look("a saloon without a spoiler").Count(aboveBoot, IsPaint);

    Send(Message(Custom::SetVehicleComponent).I32(Car).I32(TuningParts::WingSpoiler).I32(0));
    RunUntil([&] { return Saloon().Mods().InSlot(Vehicles::VehicleMods::Slot::Spoiler).has_value(); });
    const int fitted = Look("a saloon with a wing spoiler").Count(aboveBoot, IsPaint);
    EXPECT_GT(fitted, bare + 150) << "the blade, in the car's paint";

    Send(Message(Rpc::RemoveVehicleComponent).U16(Car).U16(TuningParts::WingSpoiler));
    RunUntil([&] { return !Saloon().Mods().IsRequested(TuningParts::WingSpoiler); });
    const int removed = Look("a saloon whose spoiler was taken off").Count(aboveBoot, IsPaint);
    EXPECT_LT(removed, bare + 20);
}

/// From ahead, the windscreen turns green under a green tint, on all three window groups, and clears on a reset.
TEST_F(TuningPictures, TintedWindowsShowTheirColourUntilReset) {
    LookAt({1.2f, 1.9f, 5.5f}, {0, 0.5f, 0.6f});
    const Vector3 windscreen = Saloon().Object().TransformPoint({0, 0.45f, 0.7f});
    const ScreenBox glass = Around(windscreen, {30, 14});
    const int clear = Look("a saloon with clear windows").Count(glass, IsGreen);

    for (int32_t window = 0; window < 3; ++window)
        Send(Message(Custom::SetVehicleWindowColor).I32(Car).I32(window).U8(0).U8(255).U8(0).U8(235));
    RunUntil([&] { return Saloon().Windows().IsTinted(Vehicles::WindowType::Back); });
    const int tinted = Look("a saloon with green windows").Count(glass, IsGreen);
    EXPECT_GT(tinted, clear + 200);

    for (int32_t window = 0; window < 3; ++window)
        Send(Message(Custom::ResetVehicleWindowColor).I32(Car).I32(window));
    RunUntil([&] { return !Saloon().Windows().IsTinted(Vehicles::WindowType::Windshield); });
    EXPECT_LT(Look("a saloon whose tint was reset").Count(glass, IsGreen), clear + 20);
}

} // namespace
} // namespace Drovik::Sandbox
