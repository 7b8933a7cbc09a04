/*
 * Draws small generated textures into a render texture and reads single pixels back. Covered are
 * the mapping from source to destination rectangles, tinting and blending, the matrix stack,
 * drawing that has to be skipped and the conversion to a texture. Source rectangles are fractions
 * of the texture, while destinations are in the target's pixels unless another projection is
 * loaded. Target pixels start out clear, so an untouched one reads as four zeros.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/Texture.h"

#include <gtest/gtest.h>

namespace Drovik::Engine {
namespace {

using Pixel = Image::Pixel;

/// Two columns: red on the left, green on the right, each `side` pixels square.
std::shared_ptr<Texture> RedGreen(int side) {
    Image image({2 * side, side});
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < 2 * side; ++x)
            image.At(x, y) = x < side ? Pixel(255, 0, 0, 255) : Pixel(0, 255, 0, 255);
    }
    return std::make_shared<Texture>(image, Sampling{.Repeat = false});
}

TEST(RenderTexture, ASourceRectangleIsStretchedOverItsDestinationOnly) {
    RenderTexture target({8, 4});
    // The destination covers columns 2 to 5. Its far edge at 6 is exclusive, so pixel 6 stays
    // clear.
    target.Draw(*RedGreen(4), {{0.5f, 0}, {1, 1}}, {{2, 0}, {6, 4}}); // the green half, into the middle
    EXPECT_EQ(target.Pixels().At(0, 1), Pixel(0, 0, 0, 0));
    EXPECT_EQ(target.Pixels().At(2, 1), Pixel(0, 255, 0, 255));
    EXPECT_EQ(target.Pixels().At(5, 3), Pixel(0, 255, 0, 255));
    EXPECT_EQ(target.Pixels().At(6, 1), Pixel(0, 0, 0, 0));

    // A source whose x runs backwards shows it mirrored.
    target.Clear();
    target.Draw(*RedGreen(4), {{1, 0}, {0, 1}}, {{0, 0}, {8, 4}});
    EXPECT_EQ(target.Pixels().At(0, 0), Pixel(0, 255, 0, 255));
    EXPECT_EQ(target.Pixels().At(7, 0), Pixel(255, 0, 0, 255));
}

TEST(RenderTexture, ColourMultipliesAndOpacityBlendsOverWhatIsThere) {
    RenderTexture target({4, 4});
    target.Clear(Color(0, 0, 1, 1));
    const auto white = std::make_shared<Texture>(Image({2, 2}, Pixel(255, 255, 255, 255)));
    // Half of red over opaque blue leaves 127.5 in both channels, hence the tolerance of 1, and
    // the result stays opaque.
    target.Draw(*white, {{0, 0}, {1, 1}}, {{0, 0}, {2, 4}}, Color(1, 0, 0, 0.5f));
    target.Draw(*white, {{0, 0}, {1, 1}}, {{2, 0}, {4, 4}}, Color(0.2f, 0.2f, 0.2f, 1));
    const Pixel half = target.Pixels().At(1, 1), grey = target.Pixels().At(3, 1);
    EXPECT_NEAR(half.r, 128, 1);
    EXPECT_EQ(half.g, 0);
    EXPECT_NEAR(half.b, 128, 1);
    EXPECT_EQ(half.a, 255);
    // 0.2 × 255 = 51.
    EXPECT_EQ(grey, Pixel(51, 51, 51, 255));

    // Over nothing, a half-clear texel keeps its own colour and opacity.
    RenderTexture clear({2, 2});
    clear.Draw(*white, {{0, 0}, {1, 1}}, {{0, 0}, {2, 2}}, Color(0, 1, 0, 0.5f));
    // Green stays at 255 and isn't halved to 128, so the colour is stored without its opacity
    // multiplied in.
    EXPECT_EQ(clear.Pixels().At(0, 0), Pixel(0, 255, 0, 128));
}

TEST(RenderTexture, TheMatrixStackAndProjectionPlaceWhatIsDrawn) {
    const auto white = std::make_shared<Texture>(Image({2, 2}, Pixel(255, 255, 255, 255)));
    RenderTexture target({8, 8});
    target.LoadPixelProjection({4, 4}); // each unit two pixels, y down
    target.PushMatrix();
    // The bar is 4 by 1 units about (2, 1). Turned, it spans x from 1.5 to 2.5 and y from -1 to 3,
    // which is columns 3 and 4 and rows 0 to 5 once cut off at the top.
    target.MultiplyMatrix(TurnAbout({2, 1}, 90)); // a wide bar turned upright about its centre
    target.Draw(*white, {{0, 0}, {1, 1}}, {{0, 0.5f}, {4, 1.5f}});
    target.PopMatrix();
    EXPECT_EQ(target.Matrix(), glm::mat3(1));
    const auto lit = [&](int x, int y) { return target.Pixels().At(x, y).a > 0; };
    EXPECT_TRUE(lit(4, 0));
    EXPECT_TRUE(lit(3, 5));
    // Unturned, the bar would fill rows 1 and 2 over the full width and so light both of these
    // pixels.
    EXPECT_FALSE(lit(0, 2)) << "the bar no longer lies across";
    EXPECT_FALSE(lit(7, 2));
    target.PopMatrix(); // one more than pushed changes nothing
    EXPECT_EQ(target.Matrix(), glm::mat3(1));
}

TEST(RenderTexture, DegenerateOrNonFiniteDrawingIsSkipped) {
    const auto white = std::make_shared<Texture>(Image({2, 2}, Pixel(255, 255, 255, 255)));
    RenderTexture target({4, 4});
    const float nan = std::nanf("");
    // Zero width, then a corner that isn't a number.
    target.Draw(*white, {{0, 0}, {1, 1}}, {{1, 1}, {1, 3}});
    target.Draw(*white, {{0, 0}, {1, 1}}, {{0, 0}, {nan, 4}});
    // Flattens whatever is drawn from here on, so it must come after the other two cases or it
    // would hide their outcome.
    target.MultiplyMatrix(glm::mat3(0));
    target.Draw(*white, {{0, 0}, {1, 1}}, {{0, 0}, {4, 4}});
    for (const Pixel& pixel : target.Pixels().Pixels)
        EXPECT_EQ(pixel, Pixel(0, 0, 0, 0));
}

TEST(RenderTexture, ItBecomesATextureWithMipLevels) {
    RenderTexture target({8, 4});
    target.Clear(Color(1));
    const auto texture = target.ToTexture();
    EXPECT_EQ(texture->Size(), glm::ivec2(8, 4));
    // 8×4, 4×2, 2×1 and 1×1.
    EXPECT_EQ(texture->Levels().size(), 4u);
    EXPECT_FALSE(texture->GetSampling().Repeat);
}

} // namespace
} // namespace Drovik::Engine
