#include "engine/ui/Bitmap.h"

#include "engine/base/Error.h"
#include "engine/base/Numbers.h"
#include "engine/base/Text.h"
#include "engine/render/Image.h"
#include "engine/ui/Pen.h"

#include <librsvg/rsvg.h>

namespace Drovik::Engine::Ui {
namespace {

/// Pixels for each of a drawing's own, so that it can be shown larger.
constexpr double SvgDensity = 2;

std::shared_ptr<Bitmap> DecodeSvg(std::string_view bytes) {
    // Without an address of its own it can't refer to other files.
    const GObjectPtr<RsvgHandle> svg(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), nullptr));
    if (!svg)
        throw Error("Bad SVG");
    double width = 0, height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(svg.get(), &width, &height))
        width = height = 64;

    auto bitmap = std::make_shared<Bitmap>(glm::ivec2(CeilTo(width * SvgDensity), CeilTo(height * SvgDensity)));
    const RsvgRectangle viewport{0, 0, double(bitmap->Size.x), double(bitmap->Size.y)};
    if (!rsvg_handle_render_document(svg.get(), Pen(*bitmap), &viewport, nullptr))
        throw Error("The SVG can't be drawn");
    return bitmap;
}

uint32_t Premultiplied(Image::Pixel pixel) {
    const glm::uvec3 color = glm::uvec3(pixel) * unsigned{pixel.a} / 255u;
    return unsigned{pixel.a} << 24 | color.r << 16 | color.g << 8 | color.b;
}

/// Three passes of a box filter come close to a Gaussian.
constexpr int BlurPasses = 3;

/// Of a box filter that, applied `BlurPasses` times, spreads pixels by that deviation.
int BoxRadius(float deviation) {
    // Each pass adds the variance of a box `2 r + 1` wide, ((2 r + 1)² − 1) / 12.
    return std::max(RoundTo((std::sqrt(12 * deviation * deviation / BlurPasses + 1) - 1) / 2), 0);
}

glm::ivec4 Channels(uint32_t pixel) {
    return {pixel & 255, pixel >> 8 & 255, pixel >> 16 & 255, pixel >> 24};
}

uint32_t Packed(glm::ivec4 channels) {
    return uint32_t(channels.x) | uint32_t(channels.y) << 8 | uint32_t(channels.z) << 16 | uint32_t(channels.w) << 24;
}

/// Replaces each of `count` pixels, `step` apart, by the average of those within `radius` of it.
void BoxFilter(uint32_t* first, int count, ptrdiff_t step, int radius, std::vector<uint32_t>& line) {
    line.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        line[size_t(i)] = first[i * step];
    const int window = 2 * radius + 1;
    glm::ivec4 sum(0);
    for (int i = 0; i < std::min(radius, count); ++i)
        sum += Channels(line[size_t(i)]);
    for (int i = 0; i < count; ++i) {
        if (i + radius < count)
            sum += Channels(line[size_t(i + radius)]);
        if (i > radius)
            sum -= Channels(line[size_t(i - radius - 1)]);
        first[i * step] = Packed((sum + window / 2) / window);
    }
}

} // namespace

int Bitmap::BlurReach(float deviation) {
    return BlurPasses * BoxRadius(deviation);
}

void Bitmap::Blur(float deviation) {
    const int radius = BoxRadius(deviation);
    if (radius == 0)
        return;
    std::vector<uint32_t> line;
    for (int pass = 0; pass < BlurPasses; ++pass) {
        for (int y = 0; y < Size.y; ++y)
            BoxFilter(&Pixels[size_t(y) * Size.x], Size.x, 1, radius, line);
        for (int x = 0; x < Size.x; ++x)
            BoxFilter(&Pixels[size_t(x)], Size.y, Size.x, radius, line);
    }
}

Bitmap::Bitmap(glm::ivec2 size) : Size(glm::clamp(size, 1, MaxSide)), Pixels(static_cast<size_t>(Size.x) * Size.y) {}

std::shared_ptr<Bitmap> Bitmap::Decode(const Path& file) {
    const std::string bytes = Files::Read(file);
    if (Text::ToLower(file.extension().string()) == ".svg")
        return DecodeSvg(bytes);

    Image image = Image::Decode(bytes);
    while (std::max(image.Size.x, image.Size.y) > MaxSide)
        image = image.Halved();
    auto bitmap = std::make_shared<Bitmap>(image.Size);
    std::ranges::transform(image.Pixels, bitmap->Pixels.begin(), Premultiplied);
    return bitmap;
}

} // namespace Drovik::Engine::Ui
