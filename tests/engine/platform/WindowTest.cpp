#include "engine/platform/Window.h"

#include "engine/input/Input.h"
#include "engine/platform/ScreenImage.h"
#include "engine/platform/TextPrompt.h"
#include "tests/support/UserInput.h"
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

TEST_F(Windows, AFingerMovesThePointerOnlyWhileNothingOnTheScreenTakesIt) {
    Vector2 travel;
    Scene::Current().On(Phase::CameraRig).Subscribe([&] { travel += Input::Control("<Pointer>/delta").Value; });
    const auto drag = [&] {
        travel = {};
        Testing::User::SetFinger(Testing::User::Finger::Down, 0.5f, 0.5f);
        Testing::User::SetFinger(Testing::User::Finger::Move, 0.75f, 0.25f);
        Testing::User::SetFinger(Testing::User::Finger::Up, 0.75f, 0.25f);
        RunFrame();
        return travel;
    };
    EXPECT_EQ(drag(), Vector2(80, 45)); // a quarter of 320 by 180, with y up

    // Whatever lies over the game (the page, or here a prompt) has the finger, and hands on what it doesn't use.
    const TextPrompt prompt("");
    EXPECT_EQ(drag(), Vector2(0));
}

} // namespace
} // namespace Drovik::Engine
