#include "tests/support/DrawingTest.h"

namespace Drovik::Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Instancing = DrawingTest;

/// Overlapping squares, each higher and so nearer than the one before, with an opacity and a cell of the sheet.
struct Effect {
    Vector3 Position;
    float Opacity;
    int Cell;
};

constexpr Effect Effects[] = {
    {{-3, 0, 0}, 0.9f, 0},
    {{-1, 1, 1}, 0.5f, 1},
    {{1, 2, -1}, 0.3f, 2},
    {{3, 3, 0}, 0.7f, 3},
};

Vector4 CellOf(int cell) {
    return {0.5f, 0.5f, static_cast<float>(cell % 2) * 0.5f, static_cast<float>(cell / 2) * 0.5f};
}

TEST_F(Instancing, EffectsOfOneMaterialAreOneDrawThatLooksAsIfEachWereDrawnWithItsOwnMaterial) {
    const auto shared = Paint(White, SurfaceKind::Transparent);
    shared->SetMainTexture(FourCellSheet());
    std::vector<MeshRenderer*> renderers;
    for (const Effect& effect : Effects) {
        MeshRenderer& renderer = AddSquare(effect.Position, 3, shared);
        renderer.SetLook({.Tint = Color(1, 1, 1, effect.Opacity), .TexCoordScaleAndOffset = CellOf(effect.Cell)});
        renderers.push_back(&renderer);
    }
    Screenshot instanced, oneByOne;
    EXPECT_EQ(BatchesAFrame([&] { instanced = Capture(); }), 1u);

    for (size_t i = 0; i < renderers.size(); ++i) {
        const auto own = shared->Copy();
        own->SetMainColor(Color(1, 1, 1, Effects[i].Opacity));
        own->SetVector(Material::MainTextureScaleAndOffset, CellOf(Effects[i].Cell));
        renderers[i]->SetMaterials({own});
        renderers[i]->SetLook({});
    }
    EXPECT_EQ(BatchesAFrame([&] { oneByOne = Capture(); }), std::size(Effects));

    ASSERT_EQ(instanced.Pixels.size(), oneByOne.Pixels.size());
    int differing = 0, lit = 0;
    for (size_t i = 0; i < instanced.Pixels.size(); ++i) {
        const glm::ivec4 a(instanced.Pixels[i]), b(oneByOne.Pixels[i]);
        differing += glm::any(glm::greaterThan(glm::abs(a - b), glm::ivec4(2)));
        lit += a.r + a.g + a.b > 0;
    }
    EXPECT_GT(lit, std::ssize(instanced.Pixels) / 50) << "the squares are in view";
    EXPECT_LE(differing, 4);
    // The nearest is in front and shows its own cell: 0.7 of white over black.
    const Vector3 nearest = TheCamera.WorldToScreenPoint({4, 0, 0});
    const glm::u8vec4 pixel = instanced.At(FloorTo(nearest.x), instanced.Size.y - 1 - FloorTo(nearest.y));
    EXPECT_THAT(Color(pixel) / 255.f, Shows(Color(0.7f, 0.7f, 0.7f, 1)));
}

TEST_F(Instancing, BlendedItemsOfAKindAreGatheredWithinABandButBandsStayBackToFront) {
    const auto red = Paint({1, 0, 0, 0.5f}, SurfaceKind::Transparent);
    const auto blue = Paint({0, 0, 1, 0.5f}, SurfaceKind::Transparent);
    // Metres below the camera: under 20 is the nearest band, and a red square stands in the next one.
    AddSquare({-12, -15, 0}, 2, red);
    // From back to front the near ones alternate: blue, red, blue, blue, red.
    for (const float x : {-6.f, -2.f, 2.f})
        AddSquare({x, 4 + x / 4, 4}, 1, x == -2 ? red : blue);
    AddSquare({0, 4, 0}, 3, blue);
    AddSquare({0, 8, 0}, 2, red); // over the blue one

    EXPECT_EQ(BatchesAFrame([&] { Draw(); }), 3u)
        << "the far red square, then the near blue ones, then the near red ones";
    EXPECT_THAT(At({0, 0, 0}), Shows(Color(0.5f, 0, 0.25f, 1))) << "red over blue";
}

TEST_F(Instancing, ALookThatIsNotFiniteIsALoggedErrorAndLeavesTheLastOne) {
    MeshRenderer& renderer = AddSquare({}, 1, Paint(White));
    const InstanceLook half{.Tint = Color(1, 1, 1, 0.5f)};
    renderer.SetLook(half);
    renderer.SetLook({.TexCoordScaleAndOffset = Vector4(1, 1, NAN, 0)});
    EXPECT_EQ(renderer.Look(), half);
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("aren't finite")));
}

} // namespace
} // namespace Drovik::Engine
