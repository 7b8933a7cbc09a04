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

} // namespace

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
