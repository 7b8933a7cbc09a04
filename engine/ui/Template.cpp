#include "engine/ui/Template.h"

#include "engine/math/MathJson.h"

#include <charconv>

namespace Drovik::Engine::Ui {
namespace {

Length ReadLength(const Json& value) {
    if (!value.is_string())
        return As<float>(value);
    const std::string text = As<std::string>(value);
    float percent = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
    if (error != std::errc() || std::string_view(end, text.data() + text.size()) != "%" || !std::isfinite(percent))
        throw Error("Bad length: {}", text);
    return Length::Percent(percent);
}

std::optional<Length> FindLength(const Json& node, std::string_view key) {
    const Json* value = FindMember(node, key);
    return value ? std::optional(ReadLength(*value)) : std::nullopt;
}

template <class T>
T ReadName(const Json& node, std::string_view key, std::initializer_list<std::pair<std::string_view, T>> names,
           T fallback) {
    const Json* value = FindMember(node, key);
    if (!value)
        return fallback;
    const std::string text = As<std::string>(*value);
    for (const auto& [name, result] : names) {
        if (name == text)
            return result;
    }
    throw Error("Bad \"{}\": {}", key, text);
}

Alignment ReadAlignment(const Json& node, std::string_view key) {
    return ReadName(node, key, {{"start", Alignment::Start}, {"center", Alignment::Center}, {"end", Alignment::End}},
                    Alignment::Start);
}

TextStyle ReadTextStyle(const Json& text) {
    TextStyle style;
    style.Font = Read(text, "font", style.Font);
    style.Size = Read(text, "size", style.Size);
    style.Bold = Read(text, "bold", style.Bold);
    style.Tint = Read(text, "color", style.Tint);
    style.OutlineWidth = Read(text, "outline", style.OutlineWidth);
    style.WrapWidth = Read(text, "wrap", style.WrapWidth);
    style.RichText = Read(text, "rich", style.RichText);
    return style;
}

} // namespace

Template::Node::Node(const Json& node) {
    if (!node.is_object())
        throw Error("An element is described by an object");
    Name = Read<std::string>(node, "name", "");
    Width = FindLength(node, "width");
    Height = FindLength(node, "height");
    Left = FindLength(node, "left").value_or(0);
    Top = FindLength(node, "top").value_or(0);
    Absolute = Read(node, "absolute", false);
    Visible = Read(node, "visible", true);
    Margin = Read(node, "margin", Vector2());
    Direction = ReadName(node, "direction", {{"column", Flow::Column}, {"row", Flow::Row}}, Flow::Column);
    Justify = ReadAlignment(node, "justify");
    Align = ReadAlignment(node, "align");
    Box.Background = Read(node, "background", Box.Background);
    Box.Border = Borders::All({Read(node, "borderWidth", 0.f), Read(node, "borderColor", Color(0))});
    Box.CornerRadius = Read(node, "cornerRadius", Box.CornerRadius);
    Opacity = Read(node, "opacity", Opacity);
    ClipsChildren = Read(node, "clips", ClipsChildren);
    if (const Json* text = FindMember(node, "text"))
        Text.emplace(Read<std::string>(*text, "value", ""), ReadTextStyle(*text));
    if (FindMember(node, "children")) {
        for (const Json& child : ArrayMember(node, "children"))
            Children.emplace_back(child);
    }
}

Element& Template::Node::AddTo(Element& parent) const {
    Element& element = Text ? parent.Add<Label>(Name) : parent.Add(Name);
    if (auto* label = dynamic_cast<Label*>(&element)) {
        label->Text = Text->first;
        label->Style = Text->second;
    }
    element.Width = Width;
    element.Height = Height;
    element.Left = Left;
    element.Top = Top;
    element.Absolute = Absolute;
    element.Visible = Visible;
    element.Margin = Margin;
    element.Direction = Direction;
    element.Justify = Justify;
    element.Align = Align;
    element.Box = Box;
    element.Opacity = Opacity;
    element.ClipsChildren = ClipsChildren;
    for (const Node& child : Children)
        child.AddTo(element);
    return element;
}

Template Template::Parse(const Json& root) {
    return Template(Node(root));
}

std::shared_ptr<Template> Template::Decode(const Path& file) {
    return std::make_shared<Template>(Parse(ParseJson(Files::Read(file))));
}

} // namespace Drovik::Engine::Ui
