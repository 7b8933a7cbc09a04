#include "sandbox/content/toolkit/Canvas.h"
#include "sandbox/content/toolkit/ResourceTree.h"

#include <numbers>

namespace Drovik::Sandbox {
namespace {

constexpr float Side = 240;            ///< units of the minimap's frame
constexpr float MapPictureSide = 3072; ///< units of the map picture, which the game sizes too
constexpr int ServerIcons = 64;        ///< icons 0 to 63 are the server's to use
constexpr int WaypointIcon = 41, CheckpointIcon = 64;

Json Layer(std::string_view name, float side, Json children = Json::array()) {
    const float corner = (Side - side) / 2;
    return {{"name", name},  {"absolute", true}, {"left", corner},      {"top", corner},
            {"width", side}, {"height", side},   {"children", children}};
}

/// From the outside in: the frame, which turns with nothing; the map, which turns with the camera, with the picture
/// clipped to the disc and the icons over it; the rim; and the player's pointer in the middle.
Json Layout() {
    constexpr float FromCorner = 24, Pointer = 28;
    Json image = Layer("Image", MapPictureSide, Json::array({Layer("Navigation", MapPictureSide)}));
    Json mask = Layer("Mask", Side, Json::array({image}));
    mask["cornerRadius"] = Side / 2;
    mask["clips"] = true;
    mask["background"] = {0.16, 0.3, 0.42, 1}; // the sea, where the picture ends
    const Json map = Layer("Map", Side, Json::array({mask, Layer("Icons", MapPictureSide)}));
    return {{"name", "MiniMap"},
            {"absolute", true},
            {"left", FromCorner},
            {"top", 1080 - Side - FromCorner},
            {"width", Side},
            {"height", Side},
            {"children", Json::array({map, Layer("Borders", Side), Layer("Player", Pointer)})}};
}

/// A soft shadow behind the disc.
std::string Background() {
    Canvas canvas(128, 128, Color(0));
    for (float radius = 0.5f; radius > 0.44f; radius -= 0.01f)
        canvas.Spot({0.5f, 0.5f}, radius, Color(0, 0, 0, 0.2f));
    return canvas.ToPng();
}

/// A white ring at the disc's edge, made of overlapping spots.
std::string Borders() {
    constexpr int Spots = 360;
    constexpr float Radius = 0.485f, Thickness = 0.012f;
    Canvas canvas(512, 512, Color(0));
    for (int i = 0; i < Spots; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / Spots;
        canvas.Spot(Vector2(0.5f) + Radius * Vector2(std::cos(angle), std::sin(angle)), Thickness, Color(1));
    }
    return canvas.ToPng();
}

/// A wedge that points up, which is ahead.
std::string Pointer() {
    constexpr int Steps = 40;
    Canvas canvas(64, 64, Color(0));
    for (const auto& [color, grow] : {std::pair{Color(0, 0, 0, 1), 0.05f}, std::pair{Rgb(0xffd23c), 0.f}})
        for (int i = 0; i <= Steps; ++i) {
            const float t = static_cast<float>(i) / Steps;
            canvas.Spot({0.5f, 0.12f + 0.6f * t}, 0.03f + grow + 0.2f * t * (1 - 0.6f * t), color);
        }
    return canvas.ToPng();
}

std::string Svg(std::string_view body) {
    return fmt::format(
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">{}</svg>)svg", body);
}

/// A disc of its own hue, with its number.
std::string ServerIcon(int number) {
    const float hue = static_cast<float>(number * 47 % 360);
    return Svg(fmt::format(
        R"svg(<circle cx="16" cy="16" r="14" fill="hsl({},70%,45%)" stroke="white" stroke-width="3"/>)svg"
        R"svg(<text x="16" y="21" font-family="DejaVu Sans" font-weight="bold" font-size="14" fill="white" )svg"
        R"svg(text-anchor="middle">{}</text>)svg",
        hue, number));
}

std::string WaypointSvg() {
    return Svg(R"svg(<path d="M16 30 L6 14 A10 10 0 1 1 26 14 Z" fill="#e0304a" stroke="white" stroke-width="2.5"/>)svg"
               R"svg(<circle cx="16" cy="12" r="4" fill="white"/>)svg");
}

std::string CheckpointSvg() {
    return Svg(R"svg(<circle cx="16" cy="16" r="13" fill="#d4202a" stroke="white" stroke-width="3"/>)svg"
               R"svg(<circle cx="16" cy="16" r="5" fill="white"/>)svg");
}

} // namespace

void AddMapPicture(ResourceTree& tree);

void AddMiniMap(ResourceTree& tree) {
    AddMapPicture(tree);
    tree.Add("Assets/UI/MiniMap/MiniMap.json", ToText(Layout(), 2));
    tree.Add("Assets/Textures/Common/Map/MiniMap Background.png", Background());
    tree.Add("Assets/Textures/Common/Map/MiniMap Borders.png", Borders());
    tree.Add("Assets/Textures/Common/Map/MiniMap Player.png", Pointer());
    for (int number = 0; number < ServerIcons; ++number)
        tree.Add(fmt::format("Assets/Textures/Common/Map/Icons/{}.svg", number),
                 number == WaypointIcon ? WaypointSvg() : ServerIcon(number));
    tree.Add(fmt::format("Assets/Textures/Common/Map/Icons/{}.svg", CheckpointIcon), CheckpointSvg());
}

} // namespace Drovik::Sandbox
