/*
 * Checks what graphics settings do to the picture and to the quality values in force. The first
 * test draws squares under two draw distances, and the second compares every field of
 * Quality::Current().
 */
#include "game/core/SettingsGraphics.h"

#include "game/core/LayerManager.h"
#include "tests/support/DrawingTest.h"

namespace Drovik::Engine {
namespace {

using SettingsGraphics = DrawingTest;

TEST_F(SettingsGraphics, TheDrawDistanceHidesEverythingButTheSky) {
    // The red square at 300 is past the default draw distance but within 400. The green one is
    // five times as far and shows because of its layer.
    AddSquare({-100, -300, 0}, 100, Paint(Red));
    AddSquare({100, -1500, 0}, 100, Paint(Green)).Object().SetLayer(LayerManager::Sky);
    Settings::ApplyGraphics({});
    Draw();
    EXPECT_THAT(At({-100, -300, 0}), Shows(Black));
    EXPECT_GT(At({100, -1500, 0}).g, 0.9f);

    Settings::ApplyGraphics({.DrawDistance = 400, .PostProcessing = false});
    Draw();
    EXPECT_THAT(At({-100, -300, 0}), Shows(Red));
}

TEST_F(SettingsGraphics, TheLevelsChooseFromTheirTables) {
    using testing::FieldsAre;
    using testing::FloatEq;
    Settings::ApplyGraphics({});
    EXPECT_THAT(Quality::Current(), FieldsAre(0.85f, 0, true, 100, 1, 0.5f, 0, 256, false));
    Settings::ApplyGraphics(
        {.QualityLevel = 0, .TexturesQuality = 0, .ShadowsQuality = 0, .Resolution = 0.6f, .PostProcessing = false});
    // At level 0 the resolution of 0.6 comes out as 0.48, which is 0.6 times 0.8.
    EXPECT_THAT(Quality::Current(), FieldsAre(FloatEq(0.48f), 0, false, 0, 1, 0.5f, 1, 128, false));
    Settings::ApplyGraphics({.QualityLevel = 4, .TexturesQuality = 2, .ShadowsQuality = 3, .AntiAliasing = 8});
    EXPECT_THAT(Quality::Current(), FieldsAre(1, 8, true, 100, 3, 0.5f, 0, 256, true));
}

} // namespace
} // namespace Drovik::Engine
