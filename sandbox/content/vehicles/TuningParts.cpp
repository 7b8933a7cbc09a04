/*
 * Builds a model for each tuning part and lists it among the vehicle definitions. The mesh
 * functions draw the parts, and a table ties those functions to ids. AddTuningParts walks the
 * table, takes the part's name from TuningParts::All by its id, and uses that name for both the
 * model's address and its definition.
 */
#include "sandbox/content/vehicles/TuningParts.h"

#include "sandbox/content/toolkit/DataFiles.h"
#include "sandbox/content/vehicles/VehicleBuilder.h"

namespace Drovik::Sandbox {
namespace {

using namespace VehicleSurfaces;

// Both go into the model's address and into its definition, so a change here moves the two
// together.
constexpr std::string_view Category = "Vehicles", Catalog = "Upgrades";
const Color Rubber = Rgb(0x1f2023), Chrome = Rgb(0xd7dce2);

// Each is drawn around the point of the car that it is put on, in the car's axes: x to the right, z ahead.

MeshBuilder WingSpoilerMesh() {
    MeshBuilder mesh = PaintedMesh();
    for (const float x : {-0.55f, 0.55f})
        mesh.Box({x - 0.04f, 0, -0.12f}, {x + 0.04f, 0.32f, 0.02f});
    // The blade rests on the struts: its underside is at 0.32, where their tops end.
    mesh.Box({-0.8f, 0.32f, -0.22f}, {0.8f, 0.38f, 0.1f});
    return mesh;
}

MeshBuilder LipSpoilerMesh() {
    MeshBuilder mesh = PaintedMesh(SecondColor);
    mesh.Box({-0.75f, 0, -0.2f}, {0.75f, 0.08f, 0});
    return mesh;
}

MeshBuilder HoodScoopMesh() {
    MeshBuilder mesh = PaintedMesh();
    mesh.Box({-0.3f, 0, -0.25f}, {0.3f, 0.12f, 0.25f});
    // The dark mouth starts at the body's front face, z 0.25, and stands 1 cm proud of it, so it
    // isn't hidden inside the body.
    mesh.Use({}).Paint(Rubber).Box({-0.24f, 0.03f, 0.25f}, {0.24f, 0.1f, 0.26f});
    return mesh;
}

/// With a pane of side glass at its front, which the side windows' tint reaches.
MeshBuilder RoofScoopMesh() {
    MeshBuilder mesh = PaintedMesh(SecondColor);
    mesh.Box({-0.35f, 0, -0.3f}, {0.35f, 0.1f, 0.3f});
    mesh.Use(SideGlass).Paint(Color(1)).Box({-0.3f, 0.01f, 0.3f}, {0.3f, 0.09f, 0.32f});
    return mesh;
}

MeshBuilder SkirtMesh(float side) {
    MeshBuilder mesh = PaintedMesh();
    // The skirt grows outwards from its point: side -1 spans x from -0.06 to 0, side 1 from 0 to
    // 0.06. The min and max keep the first corner the lower one either way.
    mesh.Box({std::min(0.f, side * 0.06f), -0.05f, -1.1f}, {std::max(0.f, side * 0.06f), 0.12f, 1.1f});
    return mesh;
}

MeshBuilder TwinExhaustMesh() {
    MeshBuilder mesh = PlainMesh(Chrome);
    for (const float x : {-0.07f, 0.07f})
        mesh.Place({x, 0, 0}, Math::Euler(90, 0, 0)).Lathe({}, {{0.045f, -0.2f}, {0.045f, 0.05f}}, 8).Place({});
    return mesh;
}

/// A tyre with a painted rim of five facets, around an axle along x.
MeshBuilder StarWheelMesh() {
    constexpr float Radius = 0.35f, Half = 0.12f;
    MeshBuilder mesh;
    // The quarter turn lays the lathe's axis along x, the axle, for both the tyre and the rim.
    mesh.Place({}, Math::Euler(0, 0, -90)).Use({}).Paint(Rubber);
    mesh.Lathe({}, {{Radius * 0.8f, -Half}, {Radius, -Half * 0.7f}, {Radius, Half * 0.7f}, {Radius * 0.8f, Half}}, 14);
    // At a radius of 0.273 the rim fits just inside the tyre's 0.28 edge.
    mesh.Use(FirstColor).Paint(Color(1)).Lathe({}, {{Radius * 0.78f, -Half * 0.5f}, {Radius * 0.78f, Half * 0.5f}}, 5);
    mesh.Place({});
    return mesh;
}

/// Facing `out`: +1 at the front, -1 at the back.
MeshBuilder BumperMesh(float out) {
    MeshBuilder mesh = PaintedMesh();
    mesh.Box({-0.95f, -0.12f, std::min(0.f, out * 0.12f) - 0.2f}, {0.95f, 0.14f, std::max(0.f, out * 0.12f)});
    mesh.Use({}).Paint(Rubber).Box({-0.5f, -0.1f, out * 0.12f - 0.01f}, {0.5f, -0.02f, out * 0.12f + 0.01f});
    return mesh;
}

using namespace TuningParts;

// The lambdas capture nothing, so they convert to plain function pointers while fixing the side
// that a shared function draws.
const std::pair<int32_t, MeshBuilder (*)()> Meshes[]{
    {WingSpoiler, WingSpoilerMesh},
    {LipSpoiler, LipSpoilerMesh},
    {HoodScoop, HoodScoopMesh},
    {RoofScoop, RoofScoopMesh},
    {LeftSkirt, [] { return SkirtMesh(-1); }},
    {RightSkirt, [] { return SkirtMesh(1); }},
    {TwinExhaust, TwinExhaustMesh},
    {StarWheels, StarWheelMesh},
    {FrontBumper, [] { return BumperMesh(1); }},
    {RearBumper, [] { return BumperMesh(-1); }},
};

} // namespace

void AddTuningParts(ResourceTree& tree) {
    for (const auto& [id, mesh] : Meshes) {
        // The result of the search is used unchecked, so an id in Meshes must also be in All.
        const std::string_view name = std::ranges::find(All, id, &Part::Id)->Name;
        ModelBuilder model(name);
        model.SetMesh(ModelBuilder::Top, mesh());
        tree.Add(ModelAddress(fmt::format("{}/{}/{}", Category, Catalog, name)), model.Finish());
        // Entries are appended, not keyed by id, so nothing here replaces an earlier one with the
        // same id.
        DefinitionsFile(tree, "vehicles")["mods"].push_back({{"id", id},
                                                             {"model", name},
                                                             {"category", Category},
                                                             {"catalog", Catalog},
                                                             {"drawDistance", 100},
                                                             {"flags", 0}});
    }
}

} // namespace Drovik::Sandbox
