#include "sandbox/content/toolkit/Canvas.h"
#include "sandbox/content/toolkit/ResourceTree.h"

namespace Drovik::Sandbox {
namespace {

/// A plate of 520 by 120 mm, at a little under a pixel a millimetre.
constexpr int PlateWidth = 512, PlateHeight = 118;
/// Fractions of the height and the width.
constexpr float Border = 0.045f, BorderAcross = Border * PlateHeight / PlateWidth;

struct Strip {
    Color Top, Middle, Bottom; ///< a flag's three bands
};

/// How a design's background looks: its ground and border, and where its flag strip and region panel lie.
struct Design {
    std::string_view Name;
    Color Ground;
    Color Edge;
    float RegionFrom; ///< the region panel's left edge, as a fraction of the width; 0 for none
    float FlagFrom;   ///< the flag strip's left edge; negative for none
    float FlagTo;
    Strip Flag;
};

const Color White = Rgb(0xf4f4f0), Black = Rgb(0x141414);
const Strip Tricolour{White, Rgb(0x1c3f94), Rgb(0xd52b1e)};
const Strip Sky{Rgb(0x00afca), Rgb(0x00afca), Rgb(0xfec50c)};
const Strip RedGreen{Rgb(0xc8313e), Rgb(0xc8313e), Rgb(0x4aa657)};
const Strip BlueYellow{Rgb(0x0057b7), Rgb(0x0057b7), Rgb(0xffd700)};

const Design Designs[]{
    {"RU", White, Black, 0.76f, 0.80f, 0.90f, Tricolour},
    {"KZ", White, Black, 0.78f, 0.02f, 0.10f, Sky},
    {"BY", White, Black, 0, 0.03f, 0.12f, RedGreen},
    {"UA", White, Black, 0, 0.02f, 0.10f, BlueYellow},
    {"Custom", White, Black, 0, -1, 0, {}},
    {"Police", Rgb(0x1f4fa8), White, 0.76f, -1, 0, {}},
    {"Taxi", Rgb(0xf2c200), Black, 0.76f, 0.80f, 0.90f, Tricolour},
};

std::string Background(const Design& design) {
    Canvas plate(PlateWidth, PlateHeight, design.Edge);
    plate.Fill({BorderAcross, Border}, {1 - BorderAcross, 1 - Border}, design.Ground);
    if (design.RegionFrom > 0)
        plate.Fill({design.RegionFrom, Border}, {design.RegionFrom + BorderAcross, 1 - Border}, design.Edge);
    if (design.FlagFrom >= 0) {
        // Low on the plate, under where a region's number or the series stands.
        const float top = 0.72f, band = 0.06f;
        const Color bands[]{design.Flag.Top, design.Flag.Middle, design.Flag.Bottom};
        for (int i = 0; i < 3; ++i) {
            const float y = top + static_cast<float>(i) * band;
            plate.Fill({design.FlagFrom, y}, {design.FlagTo, y + band}, bands[i]);
        }
    }
    return plate.ToPng();
}

/// The faces are the distribution's, copied under the names the plates ask for.
constexpr std::pair<std::string_view, std::string_view> Fonts[]{
    {"RoadNumbers2.0", "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"},
    {"Roboto-Medium", "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf"},
};

} // namespace

void AddLicensePlates(ResourceTree& tree) {
    for (const Design& design : Designs)
        tree.Add(fmt::format("Assets/Textures/Common/License Plates/{}.png", design.Name), Background(design));
    tree.Add("Assets/Textures/Common/License Plates/None.png", Canvas(PlateWidth, PlateHeight, Color(0)).ToPng());
    for (const std::string_view surface : {"Opaque", "Transparent"}) {
        tree.Add(fmt::format("Assets/Materials/Common/License Plates/{}", surface),
                 ToText(Json{{"surface", surface}}, 2));
    }
    for (const auto& [name, file] : Fonts)
        tree.Add(fmt::format("Assets/Fonts/{}.ttf", name), Files::Read(file));
}

} // namespace Drovik::Sandbox
