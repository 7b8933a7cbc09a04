/*
 * Assembles a vehicle's node tree and keeps a record of which node holds each part and each known
 * material, which Finish writes out as one component. Places come in measured from the ground, and
 * the methods subtract the parent's place to get local ones. Meshes reach the model through
 * SetMesh, which notes their materials on the way, so Finish has to be the last call. The free
 * functions at the end draw shapes that vehicles share.
 */
#include "sandbox/content/vehicles/VehicleBuilder.h"

namespace Drovik::Sandbox {
namespace {

using namespace VehicleSurfaces;

// Surfaces are matched to these types by name. One that isn't listed, such as Blur, is still drawn
// but gets no entry in the visuals.
const std::pair<const Surface*, const char*> VisualTypes[] = {
    {&FirstColor, "FirstColor"},
    {&SecondColor, "SecondColor"},
    {&BrakeLights, "BrakeLights"},
    {&HeadLeftLights, "HeadLeftLights"},
    {&HeadRightLights, "HeadRightLights"},
    {&FrontGlass, "FrontGlass"},
    {&SideGlass, "SideGlass"},
    {&BackGlass, "BackGlass"},
    {&LicensePlate, "LicensePlate"},
};

} // namespace

// Frames has to be the first node added, because the constant of that name is fixed at 1. Its
// pivot is seeded with the origin, so nodes put directly below it get their offset from there: a
// height of 1.3 puts the origin at 0.65, and a pivot at 0.95 ends up 0.3 above it.
VehicleBuilder::VehicleBuilder(std::string_view name, float height)
    : m_Model(name),
      m_Origin(0, height / 2, 0),
      m_Frames(m_Model.AddNode("Frames")),
      m_Colliders(m_Model.AddNode("Colliders")),
      m_Pivots{{Frames, m_Origin}} {}

// The pivot isn't kept in m_Pivots, so the returned node can't be the parent of a named node.
int VehicleBuilder::AddPart(std::string_view type, const Vector3& pivot) {
    const int node = m_Model.AddNode(type, m_Frames, pivot - m_Origin);
    m_Parts.push_back({{"Type", type}, {"Transform", node}});
    return node;
}

void VehicleBuilder::AddHingedPart(std::string_view type, const Vector3& hinge, const MeshBuilder& mesh,
                                   const Vector3& from, const Vector3& to) {
    // The panel sits at its part's own place, so the mesh and the collider's corners are both
    // shifted by the hinge.
    m_Model.AddBoxCollider(AddMeshNode("Panel", AddPart(type, hinge), hinge, mesh), from - hinge, to - hinge);
}

void VehicleBuilder::AddWheel(std::string_view type, const Vector3& hub, const MeshBuilder& mesh) {
    // No shift here, unlike in AddNamedPart, as this mesh is already around the hub.
    SetMesh(m_Model.AddNode("Tyre", AddPart(type, hub)), mesh);
}

void VehicleBuilder::AddCollider(const Vector3& from, const Vector3& to) {
    m_Model.AddBoxCollider(m_Colliders, from - m_Origin, to - m_Origin);
}

int VehicleBuilder::AddNamedNode(std::string_view name, const Vector3& pivot, const MeshBuilder& mesh, int parent) {
    // An unknown parent makes at() throw. Pivots are stored from the ground, so nesting takes a
    // plain difference: a bicycle's right pedal lies (0.14, 0, 0.17) from its chainset.
    const int node = m_Model.AddNode(name, parent, pivot - m_Pivots.at(parent));
    m_Pivots[node] = pivot;
    // With an empty mesh the node is only a pivot.
    if (!mesh.Slots().empty())
        SetMesh(node, mesh.Moved(-pivot));
    return node;
}

int VehicleBuilder::AddNamedPart(std::string_view type, std::string_view name, const Vector3& pivot,
                                 const MeshBuilder& mesh, int parent) {
    const int node = AddNamedNode(name, pivot, mesh, parent);
    m_Parts.push_back({{"Type", type}, {"Transform", node}});
    return node;
}

int VehicleBuilder::AddTurnedNode(std::string_view name, const Vector3& pivot, const Quaternion& turn,
                                  const MeshBuilder& mesh, int parent) {
    // The pivot is left out of m_Pivots: a child's offset would have to be turned as well, which
    // the plain difference doesn't do.
    const int node = m_Model.AddNode(name, parent, pivot - m_Pivots.at(parent), turn);
    SetMesh(node, mesh);
    return node;
}

int VehicleBuilder::AddMeshNode(std::string_view name, int parent, const Vector3& parentPlace,
                                const MeshBuilder& mesh) {
    const int node = m_Model.AddNode(name, parent);
    SetMesh(node, mesh.Moved(-parentPlace));
    return node;
}

void VehicleBuilder::SetMesh(int node, const MeshBuilder& mesh) {
    m_Model.SetMesh(node, mesh);
    for (size_t slot = 0; slot < mesh.Slots().size(); ++slot) {
        for (const auto& [surface, type] : VisualTypes) {
            // The slot's position in the mesh serves as the material index on that node's
            // renderer, so slots mustn't be reordered afterwards.
            if (surface->Name == mesh.Slots()[slot].Material.Name)
                m_Slots[type].push_back({{"Renderer", node}, {"Index", slot}});
        }
    }
}

std::string VehicleBuilder::Finish(const MeshBuilder& chassis, const MeshBuilder& distant) {
    // This also adds the chassis to the parts and its materials to m_Slots, so it must come before
    // both are written below.
    SetMesh(AddPart("Chassis", m_Origin), chassis.Moved(-m_Origin));
    // It hangs from the top, not from Frames, apart from the parts that it stands in for.
    AddMeshNode("LOD", ModelBuilder::Top, m_Origin, distant);

    Json visuals;
    for (const auto& [type, slots] : m_Slots)
        visuals.push_back({{"Type", type}, {"Materials", slots}});
    m_Model.AddComponent(ModelBuilder::Top,
                         {{"type", "VehicleModelData"}, {"Transforms", m_Parts}, {"Visuals", visuals}});
    return m_Model.Finish();
}

MeshBuilder& AddBar(MeshBuilder& mesh, const Vector3& from, const Vector3& to, float reach) {
    // The ends must differ, since a zero length can't be normalized.
    const Vector3 along = glm::normalize(to - from);
    // For a nearly upright bar the cross product with up would shrink towards zero, so right is
    // used instead.
    const Vector3 across = glm::normalize(glm::cross(along, std::abs(along.y) < 0.9f ? Math::Up : Math::Right)) * reach;
    const Vector3 over = glm::cross(along, across);
    const auto ring = [&](const Vector3& middle) {
        // Corners lie `reach` both ways, so a reach of 0.022 gives a bar 0.044 thick.
        return Ring{{middle + across + over, middle - across + over, middle - across - over, middle + across - over}};
    };
    return mesh.Loft({ring(from), ring(to)});
}

MeshBuilder PaintedMesh(const Surface& paint) {
    MeshBuilder mesh;
    mesh.Use(paint).Paint(Color(1));
    return mesh;
}

MeshBuilder PlainMesh(const Color& color) {
    MeshBuilder mesh;
    mesh.Use({}).Paint(color);
    return mesh;
}

MeshBuilder WheelMesh(const Vector3& hub, float radius, float width, const Color& tyre, const Color& hubColor) {
    constexpr int Facets = 14;
    const float half = width / 2;
    MeshBuilder wheel;
    wheel.Use({}).Place(hub, Math::Euler(0, 0, -90)).Paint(tyre);
    // The tread keeps the full radius over the middle 70% of the width, then slopes to 82% at the
    // edges. The hub, at 80%, fits inside that.
    wheel.Lathe({}, {{radius * 0.82f, -half}, {radius, -half * 0.7f}, {radius, half * 0.7f}, {radius * 0.82f, half}},
                Facets);
    wheel.Paint(hubColor).Lathe({}, {{radius * 0.8f, -half * 0.4f}, {radius * 0.8f, half * 0.4f}}, Facets);
    return wheel.Place({});
}

} // namespace Drovik::Sandbox
