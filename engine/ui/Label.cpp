#include "engine/ui/Label.h"

#include "engine/base/Numbers.h"
#include "engine/ui/Pen.h"
#include "engine/ui/RichText.h"

#include <pango/pangocairo.h>

namespace Drovik::Engine::Ui {
namespace {

std::string ValidUtf8(std::string_view text) {
    const std::unique_ptr<gchar, decltype(&g_free)> valid(g_utf8_make_valid(text.data(), std::ssize(text)), g_free);
    return valid.get();
}

void SetText(PangoLayout* layout, std::span<const TextRun> runs) {
    std::string text;
    PangoAttrList* attributes = pango_attr_list_new();
    for (const TextRun& run : runs) {
        const size_t start = text.size();
        text += ValidUtf8(run.Text);
        if (!run.Tint)
            continue;
        const glm::uvec3 rgb = *run.Tint * 65535.f;
        PangoAttribute* color = pango_attr_foreground_new(rgb.r, rgb.g, rgb.b);
        color->start_index = static_cast<guint>(start);
        color->end_index = static_cast<guint>(text.size());
        pango_attr_list_insert(attributes, color);
    }
    pango_layout_set_text(layout, text.c_str(), -1);
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
}

void SetStyle(PangoLayout* layout, const TextStyle& style, float density) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.Font.c_str());
    pango_font_description_set_weight(font, style.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font, style.Size * density * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_width(layout, style.WrapWidth > 0 ? RoundTo(style.WrapWidth * density * PANGO_SCALE) : -1);
}

/// The text, and where it lies in the bitmap: the pixels it takes, and the shift of the bitmap's middle from theirs.
struct Rasterized {
    std::unique_ptr<Bitmap> Pixels;
    Vector2 TextSize, Shift;
};

/// In whole pixels, and no more than a bitmap holds.
glm::ivec2 Overhang(const Vector2& distance) {
    return {std::clamp(CeilTo(distance.x), 0, Bitmap::MaxSide), std::clamp(CeilTo(distance.y), 0, Bitmap::MaxSide)};
}

void DrawOutline(const Pen& pen, PangoLayout* layout, float width) {
    pango_cairo_layout_path(pen, layout);
    cairo_set_line_width(pen, 2 * width);
    cairo_set_line_join(pen, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(pen);
}

/// The text's shape and outline in one colour, each pixel painted once, so that a shadow seen through is even.
void DrawShadow(const Pen& pen, PangoLayout* layout, const TextShadow& shadow, float outline) {
    cairo_push_group(pen);
    pen.SetColor({Vector3(shadow.Tint), 1});
    pango_cairo_layout_path(pen, layout);
    cairo_fill(pen);
    if (outline > 0)
        DrawOutline(pen, layout, outline);
    cairo_pop_group_to_source(pen);
    cairo_paint_with_alpha(pen, shadow.Tint.a);
}

Rasterized Rasterize(const std::string& text, const TextStyle& style, float density) {
    const GObjectPtr<PangoContext> context(pango_font_map_create_context(pango_cairo_font_map_get_default()));
    const GObjectPtr<PangoLayout> layout(pango_layout_new(context.get()));
    SetStyle(layout.get(), style, density);
    SetText(layout.get(), style.RichText ? ParseRichText(text) : std::vector<TextRun>{{text}});

    PangoRectangle extents;
    pango_layout_get_pixel_extents(layout.get(), nullptr, &extents);
    const float outline = style.OutlineWidth * density;
    const int margin = CeilTo(outline);
    const glm::ivec2 textSize = glm::ivec2(extents.width, extents.height) + 2 * margin;

    // The shadow may reach beyond the text on any side, and the bitmap grows to hold it.
    const TextShadow& shadow = style.Shadow;
    const bool casts = shadow.Tint.a > 0 && std::isfinite(shadow.Offset.x + shadow.Offset.y + shadow.Blur);
    const float deviation = shadow.Blur * density / 2; // a blur's radius is commonly taken as twice that
    const Vector2 offset = shadow.Offset * density, reach(casts ? Bitmap::BlurReach(deviation) : 0);
    const glm::ivec2 before = casts ? Overhang(reach - offset) : glm::ivec2(),
                     after = casts ? Overhang(reach + offset) : glm::ivec2();
    auto bitmap = std::make_unique<Bitmap>(textSize + before + after);
    const Vector2 corner = Vector2(before + margin - glm::ivec2(extents.x, extents.y));

    if (casts) {
        {
            const Pen pen(*bitmap);
            cairo_translate(pen, corner.x + offset.x, corner.y + offset.y);
            DrawShadow(pen, layout.get(), shadow, outline);
        }
        bitmap->Blur(deviation);
    }
    const Pen pen(*bitmap);
    cairo_translate(pen, corner.x, corner.y);
    if (outline > 0) {
        pen.SetColor({0, 0, 0, style.Tint.a});
        DrawOutline(pen, layout.get(), outline);
    }
    pen.SetColor(style.Tint);
    pango_cairo_show_layout(pen, layout.get());
    const Vector2 shift = Vector2(bitmap->Size) / 2.f - Vector2(before) - Vector2(textSize) / 2.f;
    return {std::move(bitmap), textSize, shift};
}

} // namespace

Vector2 Label::MeasureContent(float density) {
    if (Text != m_RasterizedText || Style != m_RasterizedStyle || density != m_RasterizedDensity) {
        m_RasterizedText = Text;
        m_RasterizedStyle = Style;
        m_RasterizedDensity = density;
        Rasterized rasterized = Text.empty() ? Rasterized{} : Rasterize(Text, Style, density);
        m_Bitmap = std::move(rasterized.Pixels);
        m_TextSize = rasterized.TextSize;
        m_Shift = rasterized.Shift;
    }
    return m_TextSize / density;
}

} // namespace Drovik::Engine::Ui
