#include "sandbox/content/toolkit/DataFiles.h"
#include "sandbox/content/toolkit/ModelBuilder.h"

namespace Drovik::Sandbox {

/// The checkpoint: a tube that is 1 m in radius and in height, and is seen from both sides.
void AddMarkers(ResourceTree& tree) {
    constexpr int Sides = 24;
    MeshBuilder mesh;
    mesh.Use({.Name = "Checkpoint", .Tint = Rgb(0xff2a1a, 0.45f)});
    for (int side = 0; side < Sides; ++side) {
        const auto rim = [](int corner) { return Math::Euler(0, 360.f * corner / Sides, 0) * Math::Forward; };
        const Vector3 from = rim(side), to = rim(side + 1);
        for (const Vector3& facing : {-from, from})
            mesh.Face({from, to, to + Math::Up, from + Math::Up}, facing);
    }
    ModelBuilder model("Checkpoint");
    model.SetMesh(ModelBuilder::Top, mesh);
    tree.Add(ModelAddress("Checkpoint/Checkpoint"), model.Finish());
}

} // namespace Drovik::Sandbox
