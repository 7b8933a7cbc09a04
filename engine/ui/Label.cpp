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

std::unique_ptr<Bitmap> Rasterize(const std::string& text, const TextStyle& style, float density) {
    const GObjectPtr<PangoContext> context(pango_font_map_create_context(pango_cairo_font_map_get_default()));
    const GObjectPtr<PangoLayout> layout(pango_layout_new(context.get()));
    SetStyle(layout.get(), style, density);
    SetText(layout.get(), style.RichText ? ParseRichText(text) : std::vector<TextRun>{{text}});

    PangoRectangle extents;
    pango_layout_get_pixel_extents(layout.get(), nullptr, &extents);
    const float outline = style.OutlineWidth * density;
    const int margin = CeilTo(outline);
    auto bitmap = std::make_unique<Bitmap>(glm::ivec2(extents.width, extents.height) + 2 * margin);

    const Pen pen(*bitmap);
    cairo_translate(pen, margin - extents.x, margin - extents.y);
    if (outline > 0) {
        pango_cairo_layout_path(pen, layout.get());
        pen.SetColor({0, 0, 0, style.Tint.a});
        cairo_set_line_width(pen, 2 * outline);
        cairo_set_line_join(pen, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(pen);
    }
    pen.SetColor(style.Tint);
    pango_cairo_show_layout(pen, layout.get());
    return bitmap;
}

} // namespace

Vector2 Label::MeasureContent(float density) {
    if (Text != m_RasterizedText || Style != m_RasterizedStyle || density != m_RasterizedDensity) {
        m_RasterizedText = Text;
        m_RasterizedStyle = Style;
        m_RasterizedDensity = density;
        m_Bitmap = Text.empty() ? nullptr : Rasterize(Text, Style, density);
    }
    return m_Bitmap ? Vector2(m_Bitmap->Size) / density : Vector2();
}

} // namespace Drovik::Engine::Ui
