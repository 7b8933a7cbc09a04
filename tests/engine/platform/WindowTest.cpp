#include "engine/platform/Window.h"

#include "engine/platform/ScreenImage.h"
#include "tests/support/WindowTest.h"

namespace Drovik::Engine {
namespace {

using Windows = Testing::WindowTest;

TEST_F(Windows, AnImageIsBlendedOverThePictureTopRowFirst) {
    // Lone pixels in the first and in the last, partial tile.
    constexpr int Width = 70, Height = 40;
    std::vector<uint32_t> pixels(Width * Height);
    pixels.front() = 0xFFFF0000;
    pixels.back() = 0x80000080;
    ScreenImage image;
    image.Upload(pixels.data(), {Width, Height}, Width);
    Scene::Current().On(Phase::DrawPage).Subscribe([&] { image.Draw({10, 20}); });

    const Screenshot picture = Capture();
    EXPECT_EQ(glm::u8vec3(picture.At(10, 20)), glm::u8vec3(255, 0, 0));
    EXPECT_EQ(glm::u8vec3(picture.At(11, 20)), glm::u8vec3(0, 0, 0));
    EXPECT_EQ(glm::u8vec3(picture.At(9 + Width, 19 + Height)), glm::u8vec3(0, 0, 128));
}

} // namespace
} // namespace Drovik::Engine
