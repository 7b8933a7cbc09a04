/*
 * Decodes tiny TGA files built in memory and checks either the pixels or the refusal that comes
 * back. Header makes the 18 bytes that open a 2 by 2 image and Bytes the data behind them, so a
 * case is the two joined. One test compares pixels with a table, the other expects an Error.
 */
#include "engine/base/Error.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

namespace Drovik::Engine {
namespace {

using Pixel = Image::Pixel;

/// A 2 by 2 file's header: its image type, bits per pixel and descriptor.
std::string Header(uint8_t type, uint8_t bits, uint8_t descriptor) {
    std::string header(18, '\0');
    header[2] = static_cast<char>(type);
    header[12] = header[14] = 2;
    header[16] = static_cast<char>(bits);
    header[17] = static_cast<char>(descriptor);
    return header;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

TEST(TgaImage, EveryKindThatIsReadComesOutTopRowFirstInRgba) {
    const Pixel red{255, 0, 0, 255}, green{0, 255, 0, 128}, blue{0, 0, 255, 255}, grey{9, 9, 9, 255};
    struct Case {
        const char* Name;
        std::string File;
        std::array<Pixel, 4> Pixels;
    };
    // Files store blue first, so 0, 0, 255, 255 is opaque red. In the descriptor 0x20 means top
    // row first and 0x10 right to left. Packet 0x82 repeats one pixel 0x82 - 0x7F = 3 times, and
    // packet 0 brings a single raw pixel.
    const Case cases[] = {
        {"plain, top first",
         Header(2, 32, 0x28) + Bytes({0, 0, 255, 255, 0, 255, 0, 128, 255, 0, 0, 255, 9, 9, 9, 255}),
         {red, green, blue, grey}},
        {"plain, bottom first",
         Header(2, 32, 0x08) + Bytes({0, 0, 255, 255, 0, 255, 0, 128, 255, 0, 0, 255, 9, 9, 9, 255}),
         {blue, grey, red, green}},
        {"24 bits, right to left",
         Header(2, 24, 0x30) + Bytes({0, 0, 255, 0, 255, 0, 255, 0, 0, 9, 9, 9}),
         {Pixel{0, 255, 0, 255}, red, grey, blue}},
        {"a run and a raw packet",
         Header(10, 32, 0x28) + Bytes({0x82, 0, 0, 255, 255, 0, 9, 9, 9, 255}),
         {red, red, red, grey}},
        {"grey", Header(3, 8, 0x20) + Bytes({9, 9, 9, 9}), {grey, grey, grey, grey}},
    };
    for (const Case& c : cases) {
        const Image image = Image::Decode(c.File);
        EXPECT_EQ(image.Size, glm::ivec2(2)) << c.Name;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(image.Pixels[i], c.Pixels[i]) << c.Name << " pixel " << i;
    }
}

TEST(TgaImage, ACutOrUnknownFileIsRefused) {
    // Packet 0x83 repeats its pixel four times, which fills the image, so cutting one byte leaves
    // that only pixel incomplete.
    const std::string whole = Header(10, 32, 0x28) + Bytes({0x83, 0, 0, 255, 255});
    EXPECT_NO_THROW(Image::Decode(whole));
    for (const std::string& bad : {whole.substr(0, whole.size() - 1), Header(10, 32, 0x28) + Bytes({0x02, 0, 0}),
                                   Header(1, 8, 0), Header(2, 16, 0), Header(2, 32, 0).substr(0, 17)})
        EXPECT_THROW(Image::Decode(bad), Error) << bad.size();
    // An image of zero width lacks no pixel data, so the size itself has to be refused.
    std::string empty = Header(2, 32, 0);
    empty[12] = 0;
    EXPECT_THROW(Image::Decode(empty), Error);
}

} // namespace
} // namespace Drovik::Engine
