#pragma once

#include "engine/base/Json.h"
#include "engine/math/Rotation.h"
#include "sandbox/content/toolkit/Canvas.h"

#include <span>

namespace Drovik::Sandbox {

/// Within a model, materials of one name are the same.
struct Surface {
    std::string Name = "Plain";
    Color Tint{1}; ///< an opacity below 1 makes it transparent
    float Roughness = 1;
    std::string Png;     ///< the texture, if it has one
    bool Mapped = false; ///< has texture coordinates even without a texture
    Vector3 Glow{0};     ///< light of its own, as a colour; white is the brightest
    bool Unlit = false;  ///< drawn in its colour whatever the lighting, as a flame or a spark
    bool DoubleSided = false;
    Json Extras; ///< for another shader and its properties
};

/// Which joints of a skin move a point.
struct JointPair {
    uint8_t First = 0;
    uint8_t Second = 0;
    float SecondWeight = 0;
};

/// A flat, convex outline: a cross-section of a solid.
struct Ring {
    std::vector<Vector3> Points;
    JointPair Joints;

    /// Level, with flat sides towards the axes if `sides` is a multiple of 4. `radii` reach those sides, in x and z.
    static Ring Round(const Vector3& center, const Vector2& radii, int sides, JointPair joints = {});
};

/// Gathers flat-shaded faces, in the client's axes. The setters hold for all that is added after them.
class MeshBuilder {
public:
    struct Vertex {
        Vector3 Position;
        Vector3 Normal;
        Vector2 Uv;
        Color Tint;
        JointPair Joints;
    };

    /// What one material draws.
    struct Slot {
        Surface Material;
        std::vector<Vertex> Vertices;
        std::vector<uint32_t> Indices; ///< clockwise from the front
    };

    MeshBuilder& Use(Surface material);
    MeshBuilder& Paint(const Color& color);
    MeshBuilder& Place(const Vector3& origin, const Quaternion& rotation = {});
    MeshBuilder& Bind(JointPair joints);
    /// A texture repeats every `size` metres, upright on walls, from `origin`.
    MeshBuilder& MapTexture(const Vector2& size, const Vector3& origin = {});

    /// A convex polygon, seen from the side that `facing` roughly points to.
    MeshBuilder& Face(const std::vector<Vector3>& points, const Vector3& facing);
    /// A rectangle between two opposite corners that agree along `facing`, which is an axis.
    MeshBuilder& Panel(const Vector3& from, const Vector3& to, const Vector3& facing);
    MeshBuilder& Box(const Vector3& from, const Vector3& to);

    enum class Ends { Open, Closed };
    /// The skin over rings of equally many points. A ring may have shrunk to a line or a point.
    MeshBuilder& Loft(const std::vector<Ring>& rings, Ends ends = Ends::Closed);
    MeshBuilder& Extrude(const std::vector<Vector3>& outline, const Vector3& along);
    /// A solid around the upright through `base`, from a profile of (radius, height) points.
    MeshBuilder& Lathe(const Vector3& base, const std::vector<Vector2>& profile, int sides, Ends ends = Ends::Closed);

    MeshBuilder Moved(const Vector3& offset) const;
    std::span<const Slot> Slots() const { return m_Slots; }

private:
    struct Corner {
        Vector3 Position;
        JointPair Joints;
    };

    void AddPolygon(std::vector<Corner> corners, const Vector3& facing);
    void AddCap(const Ring& ring, const Vector3& facing);
    Vector2 UvAt(const Vector3& position, const Vector3& normal) const;
    Slot& CurrentSlot();

    std::vector<Slot> m_Slots;
    Surface m_Material;
    Color m_Color{1};
    Vector3 m_Origin;
    Quaternion m_Rotation;
    JointPair m_Joints;
    Vector2 m_TextureSize{1};
    Vector3 m_TextureOrigin;
};

} // namespace Drovik::Sandbox
