#pragma once

#include "engine/ui/Element.h"

namespace Drovik::Engine::Ui {

/// A copy of the text's shape, its outline included, in one colour under it. It takes no room.
struct TextShadow {
    Color Tint{0};  ///< a clear one casts none
    Vector2 Offset; ///< in the document's units, y down
    float Blur = 0; ///< the radius over which its edge fades, likewise

    bool operator==(const TextShadow&) const = default;
};

struct TextStyle {
    std::string Font = "DejaVu Sans";
    float Size = 20;
    bool Bold = false;
    Color Tint{1};
    float OutlineWidth = 0; ///< it is black
    TextShadow Shadow;
    float WrapWidth = 0;  ///< 0 breaks lines only where the text does
    bool RichText = true; ///< see `ParseRichText`

    bool operator==(const TextStyle&) const = default;
};

/// Centred lines of text. They are rasterised when the text or its style has changed, and not for a transform.
class Label final : public Element {
public:
    std::string Text;
    TextStyle Style;

private:
    Vector2 MeasureContent(float density) override;
    ContentBitmap Content() const override { return {m_Bitmap.get(), m_Shift}; }

    std::string m_RasterizedText;
    TextStyle m_RasterizedStyle;
    float m_RasterizedDensity = 0;
    std::unique_ptr<Bitmap> m_Bitmap;
    Vector2 m_TextSize, m_Shift; ///< pixels: what the text takes, and the bitmap's middle from the text's
};

} // namespace Drovik::Engine::Ui
