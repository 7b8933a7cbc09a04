#include "sandbox/content/toolkit/Canvas.h"
#include "sandbox/content/toolkit/ResourceTree.h"

namespace Drovik::Sandbox {
namespace {

/// A bar that the game fills by setting the width of its "Progress".
Json Bar(std::string_view name, const Color& fill) {
    return {{"name", name},
            {"width", 84},
            {"height", 9},
            {"margin", {0, 1.5}},
            {"background", Color(0, 0, 0, 0.55f)},
            {"borderColor", Color(0, 0, 0, 0.8f)},
            {"borderWidth", 1},
            {"children", Json::array({{{"name", "Progress"}, {"height", "100%"}, {"background", fill}}})}};
}

Json Text(std::string_view name, float size, bool visible, float wrap = 0) {
    return {{"name", name},
            {"visible", visible},
            {"margin", {0, 1}},
            {"text", {{"size", size}, {"bold", true}, {"outline", 2}, {"wrap", wrap}}}};
}

/// The tag over a person's head: from the top, the microphone, the bubble, the name and the bars. It hangs from its
/// bottom edge, at the anchor over the head.
Json TagTemplate() {
    const Json box{{"name", "Box"},
                   {"align", "center"},
                   {"children",
                    {{{"name", "Voice"}, {"width", 30}, {"height", 30}, {"visible", false}, {"margin", {0, 2}}},
                     Text("BubbleText", 23, false, 360),
                     Text("NickName", 21, true),
                     Bar("Health", Rgb(0xd8322b)),
                     Bar("Armour", Rgb(0xe6e6e6))}}};
    return {{"name", "Tag"}, {"absolute", true}, {"height", 0}, {"justify", "end"}, {"children", {box}}};
}

/// A white microphone on a stand, on nothing.
std::string Microphone() {
    const Color white{1}, clear{0};
    Canvas canvas(32, 32, clear);
    canvas.Fill({0.375f, 0.06f}, {0.625f, 0.56f}, white); // the head
    canvas.Fill({0.25f, 0.4f}, {0.31f, 0.66f}, white);    // the cradle
    canvas.Fill({0.69f, 0.4f}, {0.75f, 0.66f}, white);
    canvas.Fill({0.25f, 0.63f}, {0.75f, 0.69f}, white);
    canvas.Fill({0.47f, 0.69f}, {0.53f, 0.88f}, white); // the stand
    canvas.Fill({0.31f, 0.88f}, {0.69f, 0.94f}, white);
    return canvas.ToPng();
}

} // namespace

void AddHud(ResourceTree& tree) {
    tree.Add("Assets/UI/Actor Tags/Template.json", ToText(TagTemplate(), 2));
    tree.Add("Assets/Textures/Common/HUD/Microphone.png", Microphone());
}

} // namespace Drovik::Sandbox
