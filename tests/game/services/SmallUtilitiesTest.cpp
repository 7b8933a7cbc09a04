#include "game/services/BitReader.h"
#include "game/services/ComponentShell.h"
#include "game/services/DelayedDestroy.h"
#include "game/services/FrameStream.h"
#include "game/services/Identificators.h"
#include "game/services/PID.h"
#include "tests/support/SceneTest.h"

#include <sstream>

namespace Drovik {
namespace {

using SmallUtilities = Testing::SceneTest;

TEST_F(SmallUtilities, IdsAreReusedOldestFirst) {
    Identificators ids;
    EXPECT_THAT((std::array{ids.Get(), ids.Get(), ids.Get()}), testing::ElementsAre(1, 2, 3));
    ids.Remove(2);
    ids.Remove(1);
    EXPECT_THAT((std::array{ids.Get(), ids.Get(), ids.Get()}), testing::ElementsAre(2, 1, 4));
}

TEST_F(SmallUtilities, ReadersStayWithinTheirData) {
    BitReader bits(uint8_t{0xA5});
    EXPECT_THAT((std::array{bits.Read(4), bits.Read(4)}), testing::ElementsAre(10, 5));
    EXPECT_THROW(bits.Read(1), Error);
    EXPECT_FALSE(bits.Seek(-100));
    EXPECT_FALSE(bits.Seek(8));
    EXPECT_EQ(bits.Position(), 7);

    std::istringstream text("0123456789");
    FrameStream window(text, 2, 4);
    std::string buffer(8, '.');
    EXPECT_EQ(window.Read(buffer), 4);
    EXPECT_EQ(window.Read(buffer), 0);
    EXPECT_THROW(window.Seek(1, std::ios::cur), Error);
    window.Seek(-1, std::ios::end);
    window.Read(buffer);
    EXPECT_EQ(buffer, "5345....");
}

TEST_F(SmallUtilities, APidDoesNotWindUp) {
    PID pid(1, 10, 0.1f, -1, 1);
    pid.SetPoint = 50;
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(pid.ControlVariable(0.1f), 1);
    pid.SetPoint = 0;
    pid.SetProcessVariable(0.25f);
    EXPECT_FLOAT_EQ(pid.ControlVariable(0.1f), 0.75f - 0.25f - 0.25f);
}

TEST_F(SmallUtilities, AShellNeedsBothFlagsAndADelayIgnoresThePause) {
    const Engine::Ref<Engine::Light> light = Engine::SceneObject::Create("Lamp").Add<Engine::Light>();
    light->SetEnabled(false);
    LightShell shell(*light);
    shell.SetCulled(false);
    EXPECT_FALSE(light->IsEnabled());
    shell.SetActive(true);
    EXPECT_TRUE(light->IsEnabled());
    shell.SetCulled(true);
    EXPECT_FALSE(light->IsEnabled());

    Engine::Time::SetScale(0);
    light->Object().Add<DelayedDestroy>(5.f);
    RunFor(5);
    EXPECT_TRUE(light);
    RunFrame();
    EXPECT_FALSE(light);
    shell.SetCulled(false);
}

} // namespace
} // namespace Drovik
