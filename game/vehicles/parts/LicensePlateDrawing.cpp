/*
 * Draws a licence plate into a render target. DrawPlate looks up the design for the type, sets up
 * a projection in pixels of the background picture, draws that picture and then lays the design's
 * one or two texts over it. The first text goes through PlateFirstLine, which rearranges it for
 * one design. DrawPlateText turns each text into glyphs of the font, drops what doesn't fit and
 * draws them from left to right. Nothing is kept between calls.
 */
#include "game/vehicles/parts/LicensePlateDrawing.h"

#include "engine/render/Texture.h"

#include <fmt/ranges.h>

namespace Drovik::Vehicles {
namespace {

using Type = LicensePlateType;

constexpr float GlyphSpacing = 5; ///< pixels of the plate between two glyphs
// Compares coordinates in the font's atlas, not pixels.
constexpr float TurnedGlyphTolerance = 1e-6f;

// clang-format off
constexpr LicensePlateStyle Styles[]{
    /* None   */ {"None", "Transparent", "RoadNumbers2.0", {0, 0}, 0, true, {0, 0}, 0, 0.02f},
    /* RU     */ {"RU", "Opaque", "RoadNumbers2.0", {0.392f, 0.74f}, 110, true, {0.852f, 0.72f}, 76.8f, 0.02f},
    /* KZ     */ {"KZ", "Opaque", "RoadNumbers2.0", {0.45f, 0.74f}, 110, true, {0.87f, 0.73f}, 110, 0.02f},
    /* BY     */ {"BY", "Opaque", "Roboto-Medium", {0.36f, 0.82f}, 90, true, {0.78f, 0.82f}, 90, 0.02f},
    /* UA     */ {"UA", "Opaque", "Roboto-Medium", {0.54f, 0.85f}, 85, false, {0, 0}, 0, 0.02f},
    /* Custom */ {"Custom", "Opaque", "Roboto-Medium", {0.505f, 0.865f}, 75, false, {0, 0}, 0, 0.02f},
    /* Police */ {"Police", "Opaque", "RoadNumbers2.0", {0.392f, 0.74f}, 110, true, {0.852f, 0.72f}, 76.8f, 1},
    /* Taxi   */ {"Taxi", "Opaque", "RoadNumbers2.0", {0.392f, 0.74f}, 110, true, {0.852f, 0.72f}, 76.8f, 0.01f},
};
// clang-format on
constexpr LicensePlateStyle Unknown{"None", "Opaque", "RoadNumbers2.0", {0, 0}, 0, true, {0, 0}, 0, 0.02f};

// The length of a character's sequence follows from its size. The Cyrillic U+0410 is below 0x800
// and takes two bytes: 0xc0 | 0x10 gives 0xd0, and 0x80 | 0x10 gives 0x90.
std::string ToUtf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t c : characters) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += {static_cast<char>(0xc0 | c >> 6), static_cast<char>(0x80 | (c & 0x3f))};
        } else if (c < 0x10000) {
            text += {static_cast<char>(0xe0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3f)),
                     static_cast<char>(0x80 | (c & 0x3f))};
        } else {
            text += {static_cast<char>(0xf0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3f)),
                     static_cast<char>(0x80 | (c >> 6 & 0x3f)), static_cast<char>(0x80 | (c & 0x3f))};
        }
    }
    return text;
}

} // namespace

const LicensePlateStyle& LicensePlateStyle::Of(Type type) {
    // A negative number becomes a huge one here, so the single comparison below catches both ends.
    // The table is read by position and must keep the order of the enum.
    const auto index = static_cast<size_t>(type);
    return index < std::size(Styles) ? Styles[index] : Unknown;
}

std::string PlateFirstLine(Type type, std::string_view first, std::string_view second) {
    if (type != Type::UA)
        return std::string(first);
    // Counted in characters, so that a Cyrillic series isn't cut inside a letter, nor a short one past its end.
    const std::u32string series = Engine::DecodeUtf8(second);
    // With a single character the cut is 1, and `substr(1)` then gives an empty rest instead of
    // throwing.
    const size_t cut = std::min<size_t>(2, series.size());
    std::vector<std::string> parts;
    // "1234" with "ABCD" becomes "AB 1234 CD". With an empty second text only "1234" is left,
    // without stray spaces.
    for (std::string part : {ToUtf8(series.substr(0, cut)), std::string(first), ToUtf8(series.substr(cut))}) {
        if (!part.empty())
            parts.push_back(std::move(part));
    }
    return fmt::format("{}", fmt::join(parts, " "));
}

void DrawPlateText(Engine::RenderTexture& target, const Engine::Font& font, std::string_view text,
                   const Vector2& center, float size, const Color& color) {
    // Written as a negation so that NaN is turned away too. A size of 0 also ends here, which is
    // how an unknown type gets its background but no text.
    if (!(size > 0) || !std::isfinite(size) || !Math::IsFinite(center))
        return;
    const float scale = size / static_cast<float>(font.FontSize());
    std::vector<const Engine::GlyphInfo*> glyphs;
    for (const char32_t character : Engine::DecodeUtf8(text)) {
        if (const Engine::GlyphInfo* glyph = font.Find(character))
            glyphs.push_back(glyph);
    }
    // The spacing isn't scaled and follows the last glyph as well: three glyphs 20 pixels wide
    // count as 75.
    const auto widthOf = [&] {
        float width = 0;
        for (const Engine::GlyphInfo* glyph : glyphs)
            width += scale * glyph->Width + GlyphSpacing;
        return width;
    };
    const float plateWidth = static_cast<float>(target.Size().x);
    float width = widthOf();
    // The centre stays put, so each dropped glyph shortens the text on both sides. Around 100 on a
    // plate 128 wide, a width of 75 ends at 137.5; without its last glyph it is 50 and ends at
    // 125.
    while (!glyphs.empty() && (center.x - width / 2 < 0 || center.x + width / 2 > plateWidth)) {
        glyphs.pop_back();
        width = widthOf();
    }

    float pen = center.x - width / 2;
    for (const Engine::GlyphInfo* glyph : glyphs) {
        const Vector2 topLeft(pen, center.y - scale * glyph->MaxY);
        const Engine::Rect destination{topLeft, topLeft + scale * Vector2(glyph->Width, glyph->Height)};
        // The corners of a glyph may come in either order, so they are sorted on each axis.
        const Engine::Rect source{glm::min(glyph->BottomLeft, glyph->TopRight),
                                  glm::max(glyph->BottomLeft, glyph->TopRight)};
        // Each glyph's turn is its own: the next starts from the plate's matrix again.
        target.PushMatrix();
        // Bottom corners with the same x mean that the glyph's lower edge runs upright in the
        // atlas: it is stored on its side, and a quarter turn about its own centre sets it
        // straight.
        if (std::abs(glyph->BottomLeft.x - glyph->BottomRight.x) < TurnedGlyphTolerance)
            target.MultiplyMatrix(Engine::TurnAbout((destination.Min + destination.Max) / 2.f, -90));
        target.Draw(*font.Atlas(), source, destination, color);
        target.PopMatrix();
        pen += scale * glyph->Width + GlyphSpacing;
    }
}

void DrawPlate(Engine::RenderTexture& target, const Engine::Texture& background, const Engine::Font& font, Type type,
               std::string_view first, std::string_view second) {
    const LicensePlateStyle& style = LicensePlateStyle::Of(type);
    const Vector2 size(background.Size());
    target.PushMatrix();
    target.Clear();
    target.LoadPixelProjection(size);
    target.Draw(background, {{0, 0}, {1, 1}}, {{0, 0}, size});
    if (type != Type::None) {
        const Color color(Vector3(style.TextColor), 1);
        // On a picture of 1000 by 200 the first text of `RU` is centred on x 392, with its
        // baseline at y 148.
        DrawPlateText(target, font, PlateFirstLine(type, first, second), style.FirstPosition * size, style.FirstSize,
                      color);
        if (style.HasSecondText)
            DrawPlateText(target, font, second, style.SecondPosition * size, style.SecondSize, color);
    }
    target.PopMatrix();
}

} // namespace Drovik::Vehicles
