#pragma once

#include "engine/base/Json.h"
#include "engine/ui/Label.h"

#include <optional>

/// What the page asks a natively drawn element of its own to look like, read whole before any of it is applied.
namespace Drovik::Elements {

enum class ElementType { Universal = 0, Text = 1, Image = 2, VectorImage = 3 };

/// "text", "image" and "vectorImage", exactly; any other name is a plain box.
ElementType TypeNamed(std::string_view name);

/// What a text element shows. Its sizes are already multiplied by its scale.
struct TextLook {
    std::string Value;
    std::string Font; ///< the file's name, without folder or extension
    float Size = 0;
    Color Tint{1};
    std::optional<Engine::Ui::TextShadow> Shadow;
};

struct Transform {
    Vector2 Scale{1};
    Vector2 Origin; ///< as a fraction of the element's size
};

/// Every member checked: a missing or wrongly typed one throws, so nothing of a bad description reaches an element.
struct ElementDescription {
    /// `placed` says whether the element is under one of the page's elements rather than directly under the root.
    static ElementDescription Read(const Json& element, ElementType type, bool placed);

    bool Visible = true;
    bool Absolute = true;
    Engine::Ui::Length Left, Top;
    std::optional<Engine::Ui::Length> Width, Height; ///< none for an automatic size
    float Opacity = 1;
    std::optional<TextLook> Text;
    std::optional<Vector2> Margin;  ///< on both sides of each axis, with `Shift` making up the difference
    Vector2 Shift;                  ///< of its place, from margins that differ on the two sides of an axis
    std::optional<std::string> Src; ///< below the page's asset folder
    std::optional<std::string> BackgroundImage;
    std::optional<Engine::Ui::Borders> Borders;
    std::optional<float> CornerRadius;
    std::optional<Color> Background;
    std::optional<Engine::Ui::Alignment> Justify, Align;
    std::optional<bool> Wrap;
    std::optional<float> Shrink;
    std::optional<Elements::Transform> Transform;
};

/// Sets what the description gives, and leaves the rest as it was. The text is left to the caller, whose font loads.
void ApplyLayout(const ElementDescription& description, Engine::Ui::Element& element);

} // namespace Drovik::Elements
