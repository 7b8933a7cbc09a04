#include "game/services/Utils.h"

#include "game/core/Config.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"

namespace Drovik {
namespace {

using Helpers = Testing::SceneTest;
using Testing::IsNear;

TEST_F(Helpers, TheDeviceHashIsOfTheStoredIdentifierAndTheSalt) {
    const Testing::TempFolder folder;
    Config::Use({.DataFolder = folder.Root(), .DeviceSalt = "c"});
    EXPECT_EQ(Utils::GetDeviceIdentifier(), Utils::GetDeviceIdentifier());
    Files::Write(folder / "DeviceId.txt", "ab\n");
    EXPECT_EQ(Utils::GetDeviceIdentifierHash(), "A9993E364706816ABA3E25717850C26C9CD0D89D");
}

TEST_F(Helpers, AnglesWrapAndAxesReturnTwiceAsFast) {
    for (const auto& [angle, wrapped] : {std::pair(180.f, -180.f), {-180.f, -180.f}, {540.f, -180.f}, {190.f, -170.f}})
        EXPECT_EQ(Utils::NormalizeAngle(angle), wrapped);
    EXPECT_EQ(Vector3Ex::ToBiPolar({180, -180, -190}), Vector3(-180, 180, 170));
    EXPECT_THAT(Vector3Ex::TangentTo({0, 0, 5}, {0, 0.8f, -0.6f}, Math::Up), IsNear(Vector3(0, 3, 4), 1e-5f));

    RunFrame(0.1f);
    for (const auto& [target, reached] : {std::pair(-1.f, -0.1f), {0.55f, 0.55f}, {1.f, 0.8f}}) {
        float axis = 0.5f;
        Utils::SmoothAxis(axis, target, 3);
        EXPECT_NEAR(axis, reached, 1e-5f);
    }
}

} // namespace
} // namespace Drovik
