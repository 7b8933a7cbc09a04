#pragma once

#include "engine/ui/Element.h"

namespace Drovik::Engine::Ui {

struct TextStyle {
    std::string Font = "DejaVu Sans";
    float Size = 20;
    bool Bold = false;
    Color Tint{1};
    float OutlineWidth = 0; ///< it is black
    float WrapWidth = 0;    ///< 0 breaks lines only where the text does
    bool RichText = true;   ///< see `ParseRichText`

    bool operator==(const TextStyle&) const = default;
};

/// Centred lines of text. They are rasterised when the text or its style has changed, and not for a transform.
class Label final : public Element {
public:
    std::string Text;
    TextStyle Style;

private:
    Vector2 MeasureContent(float density) override;
    const Bitmap* Content() const override { return m_Bitmap.get(); }

    std::unique_ptr<Bitmap> m_Bitmap;
    std::string m_RasterizedText;
    TextStyle m_RasterizedStyle;
    float m_RasterizedDensity = 0;
};

} // namespace Drovik::Engine::Ui
