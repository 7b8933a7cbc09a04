// Our own reader of TGA files, as the general decoder is less careful with formats other than PNG and JPEG.

#include "engine/base/Error.h"
#include "engine/render/Image.h"

namespace Drovik::Engine {
namespace {

constexpr size_t HeaderSize = 18;
constexpr uint8_t RunLengthFlag = 8;       ///< in the image type
constexpr uint8_t TopFirstFlag = 0x20;     ///< in the descriptor
constexpr uint8_t RightToLeftFlag = 0x10;  ///< in the descriptor
constexpr uint8_t TrueColor = 2, Grey = 3; ///< image types without run-length encoding

struct Header {
    uint8_t IdLength, ColorMapType, ImageType;
    glm::ivec2 Size;
    uint8_t BitsPerPixel, Descriptor;
};

Header ReadHeader(std::string_view bytes) {
    const auto byte = [&](size_t at) { return static_cast<uint8_t>(bytes[at]); };
    const auto word = [&](size_t at) { return byte(at) | byte(at + 1) << 8; };
    return {byte(0), byte(1), byte(2), {word(12), word(14)}, byte(16), byte(17)};
}

bool IsKnownPixel(const Header& header) {
    const uint8_t kind = header.ImageType & ~RunLengthFlag;
    return kind == TrueColor ? header.BitsPerPixel == 24 || header.BitsPerPixel == 32
                             : kind == Grey && header.BitsPerPixel == 8;
}

/// Reads the bytes in order and throws when they run out.
class Cursor {
public:
    Cursor(std::string_view bytes, size_t at) : m_Bytes(bytes), m_At(at) {}

    uint8_t Byte() {
        if (m_At >= m_Bytes.size())
            throw Error("The image is damaged");
        return static_cast<uint8_t>(m_Bytes[m_At++]);
    }

    Image::Pixel Pixel(int bytesPerPixel) {
        if (bytesPerPixel == 1) {
            const uint8_t grey = Byte();
            return {grey, grey, grey, 255};
        }
        const uint8_t blue = Byte(), green = Byte(), red = Byte();
        return {red, green, blue, bytesPerPixel == 4 ? Byte() : uint8_t{255}};
    }

private:
    std::string_view m_Bytes;
    size_t m_At;
};

} // namespace

bool Image::IsTga(std::string_view bytes) {
    if (bytes.size() < HeaderSize)
        return false;
    const Header header = ReadHeader(bytes);
    return header.ColorMapType == 0 && IsKnownPixel(header);
}

Image Image::DecodeTga(std::string_view bytes) {
    if (!IsTga(bytes))
        throw Error("Not a TGA image of a kind that is read");
    const Header header = ReadHeader(bytes);
    Image image(header.Size); // throws for an empty one
    const int bytesPerPixel = header.BitsPerPixel / 8;
    const bool isRunLength = header.ImageType & RunLengthFlag;
    Cursor cursor(bytes, HeaderSize + header.IdLength);

    // In file order; then put where the descriptor says the first pixel lies.
    const size_t count = image.Pixels.size();
    for (size_t done = 0; done < count;) {
        const uint8_t packet = isRunLength ? cursor.Byte() : 0;
        const size_t length = std::min<size_t>(isRunLength ? (packet & 0x7F) + 1 : count, count - done);
        if (isRunLength && packet & 0x80)
            std::fill_n(image.Pixels.begin() + done, length, cursor.Pixel(bytesPerPixel));
        else
            for (size_t i = 0; i < length; ++i)
                image.Pixels[done + i] = cursor.Pixel(bytesPerPixel);
        done += length;
    }

    const auto width = static_cast<ptrdiff_t>(image.Size.x);
    if (header.Descriptor & RightToLeftFlag)
        for (auto row = image.Pixels.begin(); row != image.Pixels.end(); row += width)
            std::reverse(row, row + width);
    if (!(header.Descriptor & TopFirstFlag))
        for (int top = 0, bottom = image.Size.y - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(image.Pixels.begin() + top * width, image.Pixels.begin() + (top + 1) * width,
                             image.Pixels.begin() + bottom * width);
    return image;
}

} // namespace Drovik::Engine
