#pragma once

#include "sandbox/content/toolkit/ModelBuilder.h"

namespace Drovik::Sandbox {

/// Puts a vehicle's parts where the client looks for them, and lists them in its `VehicleModelData`. All places are
/// measured from the ground under the vehicle's middle; the model's origin is half its height above that.
class VehicleBuilder {
public:
    VehicleBuilder(std::string_view name, float height);

    /// A part is a node named after its type, at the point that it turns about.
    int AddPart(std::string_view type, const Vector3& pivot);
    /// The part's mesh and collider go on a child, since a part that swings open is copied without its own node.
    void AddHingedPart(std::string_view type, const Vector3& hinge, const MeshBuilder& mesh, const Vector3& from,
                       const Vector3& to);
    /// The mesh is around the hub, on a child, which a wheel tuning part hides.
    void AddWheel(std::string_view type, const Vector3& hub, const MeshBuilder& mesh);
    void AddCollider(const Vector3& from, const Vector3& to);
    /// A node that the client finds by its path rather than by a type, below `Frames` or a node made so, at `pivot`.
    int AddNamedNode(std::string_view name, const Vector3& pivot, const MeshBuilder& mesh, int parent = Frames);

    /// A part that the client finds by its name as well as by its type, with a mesh in the model's space.
    int AddNamedPart(std::string_view type, std::string_view name, const Vector3& pivot, const MeshBuilder& mesh,
                     int parent = Frames);
    /// A node turned by `turn`, whose mesh is in its own axes; nothing may go below it.
    int AddTurnedNode(std::string_view name, const Vector3& pivot, const Quaternion& turn, const MeshBuilder& mesh,
                      int parent = Frames);

    /// A component of the client's, from its type and fields, on `node` or on the vehicle's top.
    void AddComponent(int node, Json component) { m_Model.AddComponent(node, std::move(component)); }

    static constexpr int Top = ModelBuilder::Top;
    static constexpr int Frames = 1; ///< the first node below the top

    /// `distant` is drawn from afar in the place of everything else.
    std::string Finish(const MeshBuilder& chassis, const MeshBuilder& distant);

private:
    int AddMeshNode(std::string_view name, int parent, const Vector3& parentPlace, const MeshBuilder& mesh);
    void SetMesh(int node, const MeshBuilder& mesh);

    ModelBuilder m_Model;
    Vector3 m_Origin;
    int m_Frames;
    int m_Colliders;
    Json m_Parts;
    std::map<std::string, Json> m_Slots; ///< by visual type
    std::map<int, Vector3> m_Pivots;     ///< of named nodes, from the ground
};

/// A straight bar of square section from `from` to `to`, `reach` from its line to each side.
MeshBuilder& AddBar(MeshBuilder& mesh, const Vector3& from, const Vector3& to, float reach);
/// A tyre and its hub around the axle x, which is `width` wide.
MeshBuilder WheelMesh(const Vector3& hub, float radius, float width, const Color& tyre, const Color& hubColor);

/// The materials that the client knows by name.
namespace VehicleSurfaces {

inline const Surface FirstColor{.Name = "First Color", .Tint = Rgb(0xc8402f), .Roughness = 0.4f, .Mapped = true};
inline const Surface SecondColor{.Name = "Second Color", .Tint = Rgb(0xeeeae0), .Roughness = 0.4f, .Mapped = true};
inline const Surface BrakeLights{.Name = "Brake Lights", .Tint = Rgb(0xa01414), .Mapped = true};
inline const Surface HeadLeftLights{.Name = "Head Left Lights", .Tint = Rgb(0xfff8dc), .Mapped = true};
inline const Surface HeadRightLights{.Name = "Head Right Lights", .Tint = Rgb(0xfff8dc), .Mapped = true};

inline const Surface FrontGlass{.Name = "lob_steklo", .Tint = Rgb(0x35505f, 0.55f)};
inline const Surface SideGlass{.Name = "pered_steklo", .Tint = FrontGlass.Tint};
inline const Surface BackGlass{.Name = "zad_steklo", .Tint = FrontGlass.Tint};
inline const Surface LicensePlate{.Name = "dm_no", .Mapped = true};
/// What stands for a spinning screw, propeller or rotor.
inline const Surface Blur{.Name = "Blur", .Tint = Rgb(0xb7bcc2, 0.35f), .DoubleSided = true};

/// The lamps glow with the colour that their faces pick from the lit lamps' map: warm white in its top and bottom
/// quarters, red in its middle, whichever way up it is read.
constexpr float LampMapTile = 64; ///< metres of a lamp's face over the whole map
inline Vector3 LampMapOrigin(const Surface& lamp, const Vector3& center) {
    const float band = &lamp == &BrakeLights ? 0.5f : 0;
    return center + Vector3(0, band, band) * LampMapTile;
}

} // namespace VehicleSurfaces

/// An empty mesh that draws in a paint that shows the vehicle's colours, or in a plain colour.
MeshBuilder PaintedMesh(const Surface& paint = VehicleSurfaces::FirstColor);
MeshBuilder PlainMesh(const Color& color);
} // namespace Drovik::Sandbox
