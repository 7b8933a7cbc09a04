/*
 * Builds one square sheet of water as a grid of panels, with the settings of its shader and a box
 * collider, and adds it to the tree as a model.
 */
#include "sandbox/content/toolkit/DataFiles.h"
#include "sandbox/content/toolkit/ModelBuilder.h"

namespace Drovik::Sandbox {

/// The one surface: the town's planes are of the size of the open ocean's.
void AddWater(ResourceTree& tree) {
    constexpr float Size = 150, Depth = 30, Spray = 4;
    constexpr int Cells = 24;
    const Json properties = {{"_Speed", 1},
                             {"_Direction", {0.2, 0.1, 0, 0}},
                             {"_WaveCount", 2},
                             {"_WaveDistance", 0.984},
                             {"_WaveSpeed", 0.6},
                             {"_WaveSteepness", 0.3},
                             {"_WaveDirection", {1, 1, 1, 1}},
                             {"_FadeRange", {90, 210, 0, 0}},
                             {"_Cull", 0}};

    MeshBuilder mesh;
    mesh.Use({.Name = "Water",
              .Tint = Rgb(0x1C607C),
              .Extras = Json{{"shader", "Drovik/Water"}, {"properties", properties}}});
    // Centres the grid on the origin: corner(0, 0) is at -75 and corner(24, 24) at 75 on both
    // axes. Neighbouring panels compute a shared corner from the same integers, so no gap opens
    // between them.
    const auto corner = [](int x, int z) { return (Vector3(x, 0, z) / float{Cells} - Vector3(0.5f, 0, 0.5f)) * Size; };
    for (int z = 0; z < Cells; ++z) {
        for (int x = 0; x < Cells; ++x)
            mesh.Panel(corner(x, z), corner(x + 1, z + 1), Math::Up);
    }

    // The size is part of the name and so of the address, "WaterPlane_150x150"; whatever refers to
    // the model has to follow a change of Size.
    const std::string name = fmt::format("WaterPlane_{0}x{0}", Size);
    ModelBuilder model(name);
    model.SetMesh(ModelBuilder::Top, mesh);
    model.SetExtra(ModelBuilder::Top, "castShadows", false);
    // Reaches from 30 below the surface to 4 above it.
    model.AddBoxCollider(ModelBuilder::Top, {-Size / 2, -Depth, -Size / 2}, {Size / 2, Spray, Size / 2});
    tree.Add(ModelAddress("Water/" + name), model.Finish());
}

} // namespace Drovik::Sandbox
