#include "sandbox/content/toolkit/Canvas.h"
#include "sandbox/content/toolkit/ResourceTree.h"

namespace Drovik::Sandbox {

/// The emission map of lit lamps: warm white at the top and the bottom for the head lamps, red between for the rear
/// ones, each band brightest along its middle, like the filament behind a lens. A braking lamp glows at six times the
/// map's colour, so the red holds next to no green or blue: a little of either is pushed past full and burns it white.
void AddLampsMap(ResourceTree& tree) {
    constexpr int Side = 128;
    Canvas canvas(Side, Side, Rgb(0xfff4d8));
    canvas.Fill({0, 0.25f}, {1, 0.75f}, Rgb(0xc00602));
    canvas.Fill({0, 0.45f}, {1, 0.55f}, Rgb(0xff0804));
    for (const float edge : {0.f, 1.f})
        canvas.Fill({0, edge - 0.05f}, {1, edge + 0.05f}, Rgb(0xffffff));
    tree.Add("Assets/Textures/Vehicles/Low Quality/vehicle/vehiclelightson128.tga", canvas.ToTga());
}

} // namespace Drovik::Sandbox
