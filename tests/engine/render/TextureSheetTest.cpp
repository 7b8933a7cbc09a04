/*
 * Steps a texture sheet through its cells on the scaled clock, and checks the frame number, the
 * renderer's look and the picture. The animation moves the cell through the look, so other squares
 * with the same material still show the whole sheet. Missing renderers and empty sheets are
 * logged.
 */
#include "engine/async/Time.h"
#include "engine/render/TextureSheetAnimation.h"
#include "tests/support/DrawingTest.h"

namespace Drovik::Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using TextureSheets = DrawingTest;

TEST_F(TextureSheets, FramesFollowTheScaledClockOnceAndTheSharedMaterialIsLeftAlone) {
    const auto shared = Paint(White);
    MeshRenderer& renderer = AddSquare({}, 4, shared);
    renderer.SetMaterials({shared, nullptr});
    // Two rows give 2 × 2 = 4 cells, at 4 a second: after 0.6 s, 0.6 × 4 = 2.4 is frame 2. From
    // 0.75 s the last cell, 3, stays, even at 9 s.
    const auto& sheet = renderer.Object().Add<TextureSheetAnimation>(2, 4.f);
    EXPECT_EQ(renderer.MaterialAt(0), shared);
    EXPECT_EQ(renderer.MaterialAt(1), nullptr);
    EXPECT_EQ(sheet.Frame(), 0);

    const std::pair<float, int> times[] = {{0.2f, 0}, {0.25f, 1}, {0.6f, 2}, {0.8f, 3}, {9, 3}};
    float now = 0;
    for (const auto& [at, frame] : times) {
        RunFor(at - now);
        now = at;
        EXPECT_EQ(sheet.Frame(), frame) << at;
    }
    // Frame 3 is the right cell of the lower row, so both offsets are 0.5.
    EXPECT_EQ(renderer.Look().TexCoordScaleAndOffset, Vector4(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(shared->GetVector(Material::MainTextureScaleAndOffset), Vector4(1, 1, 0, 0));

    const auto& paused = AddSquare({}, 1, shared).Object().Add<TextureSheetAnimation>(2, 4.f);
    Time::SetScale(0);
    RunFor(1);
    // Put back to normal, so that the stopped clock doesn't reach beyond this check.
    Time::SetScale(1);
    EXPECT_EQ(paused.Frame(), 0);
}

TEST_F(TextureSheets, TheQuadShowsOneCellLeftToRightAndTopRowFirst) {
    const auto material = Paint(White);
    material->SetMainTexture(FourCellSheet());
    AddSquare({-6, 0, 0}, 4, material);
    AddSquare({6, 0, 0}, 4, material).Object().Add<TextureSheetAnimation>(2, 1.f);

    Draw(); // the shared material still shows the whole sheet
    EXPECT_THAT(At({-7, 0, 1}), Shows(Red));
    EXPECT_THAT(At({-5, 0, 1}), Shows(Green));
    EXPECT_THAT(At({-7, 0, -1}), Shows(Blue));
    EXPECT_THAT(At({-5, 0, -1}), Shows(White));
    for (const Color& cell : {Red, Green, Blue, White}) {
        Draw();
        // The corners lie in different quarters of the quad, so one colour in all four shows that
        // a single cell fills it.
        for (const Vector3& corner : {Vector3(5, 0, 1), {7, 0, 1}, {5, 0, -1}, {7, 0, -1}})
            EXPECT_THAT(At(corner), Shows(cell)) << corner.x << ' ' << corner.z;
        RunFor(1);
    }
}

TEST_F(TextureSheets, ASheetWithoutARendererOrRowsIsALoggedError) {
    SceneObject::Create("Bare").Add<TextureSheetAnimation>(8, 50.f);
    const auto& flat = AddSquare({}, 1, Paint(White)).Object().Add<TextureSheetAnimation>(0, 50.f);
    RunFor(1);
    // With 0 rows there is no cell to step to, so the frame stays 0 after a second at 50 a second.
    EXPECT_EQ(flat.Frame(), 0);
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("no renderer"), HasSubstr("0 rows")));
}

} // namespace
} // namespace Drovik::Engine
