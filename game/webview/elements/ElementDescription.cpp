/*
 * Turns the page's JSON for one element into an ElementDescription and copies its layout into a
 * HUD element. Reading does the checking: malformed lengths, colours and font sizes throw, and
 * some numbers are brought into range, so ApplyLayout can write without tests of its own. Members
 * the page may leave out stay empty in the description, and the HUD element then keeps what it
 * had. ApplyLayout handles place, flow and box; text and images are not its part.
 */
#include "game/webview/elements/ElementDescription.h"

namespace Drovik::Elements {
namespace {

using Engine::Ui::Alignment;
using Engine::Ui::Length;

/// A string is an automatic length; an object has a "type" and a "value".
std::optional<Length> ReadLength(const Json& value) {
    if (value.is_string())
        return std::nullopt;
    if (!value.is_object())
        throw Error("A length is a string or an object");
    const auto number = Read<float>(value, "value");
    if (!std::isfinite(number))
        throw Error("A length is finite");
    // Any type other than exactly "Percent" counts as units.
    return Read<std::string>(value, "type") == "Percent" ? Length::Percent(number) : Length(number);
}

// Puts the key in front of the reason, as in: Bad "width": A length is finite.
std::optional<Length> LengthMember(const Json& object, std::string_view key) {
    try {
        return ReadLength(Member(object, key));
    } catch (const std::exception& error) {
        throw Error("Bad \"{}\": {}", key, error.what());
    }
}

/// In units: the document has no share of its parent for these.
float UnitsMember(const Json& object, std::string_view key) {
    // An automatic length counts as 0 here.
    const std::optional<Length> length = LengthMember(object, key);
    if (length && length->Share != 0)
        throw Error("\"{}\" must be in pixels", key);
    return length ? length->Units : 0;
}

float FiniteMember(const Json& object, std::string_view key) {
    const auto number = Read<float>(object, key);
    if (!std::isfinite(number))
        throw Error("\"{}\" is not finite", key);
    return number;
}

// With three channels the fourth stays at 1, so [1, 0.5, 0] is opaque. A minimum of 4 makes the
// alpha compulsory.
Color ReadColor(const Json& value, size_t minimum = 3) {
    if (!value.is_array() || value.size() < minimum || value.size() > 4)
        throw Error("A colour is an array of {} numbers", minimum == 4 ? "four" : "three or four");
    Color color(1);
    for (size_t i = 0; i < value.size(); ++i) {
        const auto channel = As<float>(value[i]);
        // Written as a negated range so that NaN, for which every comparison is false, is refused
        // as well.
        if (!(channel >= 0 && channel <= 1))
            throw Error("A colour's channels are from 0 to 1");
        color[static_cast<int>(i)] = channel;
    }
    return color;
}

Color ColorMember(const Json& object, std::string_view key, size_t minimum = 3) {
    try {
        return ReadColor(Member(object, key), minimum);
    } catch (const std::exception& error) {
        throw Error("Bad \"{}\": {}", key, error.what());
    }
}

/// In units: larger text than the tallest window is a mistake, and one far larger overflows text drawing's sizes.
constexpr float LargestFontSize = 2000;

// The scale applies to the font size and to the shadow's offset and blur alike: a size of 20 at a
// scale of 1.5 becomes 30.
TextLook ReadText(const Json& element) {
    const float scale = FiniteMember(element, "scale");
    TextLook look{.Value = Read<std::string>(element, "value"),
                  .Font = Read<std::string>(element, "font"),
                  .Size = FiniteMember(element, "fontSize") * scale,
                  .Tint = ColorMember(element, "color")};
    // The product is tested rather than its factors: 1500 at a scale of 2 is refused, and so is a
    // product of two finite numbers that overflows to infinity.
    if (!(look.Size >= 0 && look.Size <= LargestFontSize))
        throw Error("A font size of {} is beyond 0 to {}", look.Size, LargestFontSize);
    if (const Json* shadow = FindMember(element, "shadow")) {
        look.Shadow = Engine::Ui::TextShadow{
            .Tint = ColorMember(*shadow, "color", 4),
            .Offset = Vector2(FiniteMember(*shadow, "offsetX"), FiniteMember(*shadow, "offsetY")) * scale,
            .Blur = std::max(0.f, FiniteMember(*shadow, "blurRadius") * scale)};
    }
    return look;
}

Engine::Ui::Borders ReadBorders(const Json& borders) {
    const auto side = [&](std::string_view key) {
        const Json& side = ObjectMember(borders, key);
        // A negative width becomes 0.
        return Engine::Ui::BorderSide{std::max(0.f, FiniteMember(side, "width")), ColorMember(side, "color")};
    };
    Engine::Ui::Borders result;
    result.Bottom = side("bottom");
    result.Left = side("left");
    result.Top = side("top");
    result.Right = side("right");
    return result;
}

/// The origin's lengths as fractions of the size; one in pixels needs a size in pixels.
float OriginFraction(const std::optional<Length>& origin, const std::optional<Length>& size) {
    // An automatic origin is the middle.
    if (!origin)
        return 0.5f;
    // Covers shares, and also an origin of zero pixels, which needs no size.
    if (origin->Units == 0)
        return origin->Share;
    // An origin of 30 in a width of 120 gives 0.25. Sizes of zero or less are refused, which also
    // keeps the division below from dividing by zero.
    if (!size || size->Share != 0 || size->Units <= 0)
        throw Error("A transform origin in pixels needs a size in pixels");
    return origin->Units / size->Units;
}

// Takes the size from the description, so its width and height must have been read by then.
Elements::Transform ReadTransform(const Json& transform, const ElementDescription& description) {
    const Json& scale = ObjectMember(transform, "scale");
    const Json& origin = ArrayMember(transform, "origin");
    if (origin.size() != 2)
        throw Error("A transform origin has two lengths");
    return {.Scale = {FiniteMember(scale, "x"), FiniteMember(scale, "y")},
            .Origin = {OriginFraction(ReadLength(origin[0]), description.Width),
                       OriginFraction(ReadLength(origin[1]), description.Height)}};
}

// Keeps an absent member apart from an empty text, which is a value like any other.
std::optional<std::string> OptionalText(const Json& element, std::string_view key) {
    return FindMember(element, key) ? std::optional(Read<std::string>(element, key)) : std::nullopt;
}

} // namespace

// An unknown name is no error and gives the universal type.
ElementType TypeNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, ElementType> Names[]{
        {"text", ElementType::Text}, {"image", ElementType::Image}, {"vectorImage", ElementType::VectorImage}};
    for (const auto& [known, type] : Names) {
        if (name == known)
            return type;
    }
    return ElementType::Universal;
}

ElementDescription ElementDescription::Read(const Json& element, ElementType type, bool placed) {
    ElementDescription result;
    // Every value other than "none" counts as visible.
    result.Visible = Drovik::Read<std::string>(element, "display") != "none";
    // Only one under another of the page's elements may take its place in the flow.
    result.Absolute = !placed || Drovik::Read<std::string>(element, "position") == "absolute";
    result.Left = LengthMember(element, "left").value_or(Length());
    result.Top = LengthMember(element, "top").value_or(Length());
    result.Width = LengthMember(element, "width");
    result.Height = LengthMember(element, "height");
    // The finite check comes first because clamping NaN would give NaN again.
    result.Opacity = std::clamp(FiniteMember(element, "opacity"), 0.f, 1.f);
    if (type == ElementType::Text)
        result.Text = ReadText(element);
    // The description has one margin for each axis, so two sides are split into their mean and
    // half their difference. Left 10 and right 2 give a margin of 6 and a shift of 4: 6 + 4 is the
    // left side again, 6 - 4 the right.
    if (const Json* margin = FindMember(element, "margin")) {
        const Vector2 start(UnitsMember(*margin, "left"), UnitsMember(*margin, "top"));
        const Vector2 end(UnitsMember(*margin, "right"), UnitsMember(*margin, "bottom"));
        result.Margin = (start + end) / 2.f;
        result.Shift = (start - end) / 2.f;
    }
    result.Src = OptionalText(element, "src");
    result.BackgroundImage = OptionalText(element, "backgroundImage");
    if (const Json* borders = FindMember(element, "borders"))
        result.Borders = ReadBorders(*borders);
    if (const Json* radius = FindMember(element, "borderRadius"))
        result.CornerRadius = std::max(0.f, UnitsMember(*radius, "bottomLeft"));
    if (FindMember(element, "backgroundColor"))
        result.Background = ColorMember(element, "backgroundColor");
    // Names other than these two fall back to `other`, so "space-between" becomes Start.
    const auto alignment = [](const std::string& name, Alignment other) {
        return name == "center" ? Alignment::Center : name == "flex-end" ? Alignment::End : other;
    };
    if (const auto justify = OptionalText(element, "justifyContent"))
        result.Justify = alignment(*justify, Alignment::Start);
    if (const auto align = OptionalText(element, "alignItems"))
        result.Align = alignment(*align, Alignment::Start);
    if (const auto wrap = OptionalText(element, "flexWrap"))
        result.Wrap = *wrap == "wrap";
    if (FindMember(element, "flexShrink"))
        result.Shrink = std::max(0.f, FiniteMember(element, "flexShrink"));
    // Comes after the width and height, by which an origin in pixels is divided.
    if (const Json* transform = FindMember(element, "transform"))
        result.Transform = ReadTransform(*transform, result);
    return result;
}

// The first group is overwritten each time, while the optional members are written only if the
// page gave them. Applying a description that lacks one therefore leaves the element's earlier
// value.
void ApplyLayout(const ElementDescription& description, Engine::Ui::Element& element) {
    element.Visible = description.Visible;
    element.Absolute = description.Absolute;
    element.Left = description.Left;
    element.Top = description.Top;
    element.Width = description.Width;
    element.Height = description.Height;
    element.Opacity = description.Opacity;
    element.Direction = Engine::Ui::Flow::Row;
    if (description.Margin) {
        element.Margin = *description.Margin;
        // Added to the Left and Top that were assigned afresh above, so applying a description
        // again doesn't pile up the shift.
        element.Left.Units += description.Shift.x;
        element.Top.Units += description.Shift.y;
    }
    if (description.Borders)
        element.Box.Border = *description.Borders;
    if (description.CornerRadius)
        element.Box.CornerRadius = *description.CornerRadius;
    if (description.Background)
        element.Box.Background = *description.Background;
    element.Justify = description.Justify.value_or(element.Justify);
    element.Align = description.Align.value_or(element.Align);
    element.Wrap = description.Wrap.value_or(element.Wrap);
    element.Shrink = description.Shrink.value_or(element.Shrink);
    if (description.Transform) {
        element.Scale = description.Transform->Scale;
        element.Origin = description.Transform->Origin;
    }
}

} // namespace Drovik::Elements
