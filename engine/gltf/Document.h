#pragma once

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/math/Rotation.h"

#include <glm/gtc/type_precision.hpp>

#include <vector>

/// A binary glTF file as plain data in the client's axes. Every index in it is in range, every number is finite, and
/// the nodes form trees. Safe on any thread.
namespace Drovik::Engine::Gltf {

/// An index that refers to nothing.
constexpr int None = -1;
/// A texture's wrap unless its sampler says otherwise.
constexpr int RepeatWrap = 10497;

struct Node {
    std::string Name;
    int Parent = None;
    std::vector<int> Children;
    Vector3 Position;
    Quaternion Rotation;
    Vector3 Scale{1};
    int Mesh = None;
    int Skin = None;
    Json Extras;
};

/// A list of triangles. Each attribute but the positions is either empty or has a value for every vertex.
struct Primitive {
    std::vector<Vector3> Positions;
    std::vector<Vector3> Normals;
    std::vector<Vector2> TexCoords;   ///< from the image's top left; the set that the material's base texture reads, or
                                      ///< else its emission texture
    std::vector<Vector4> Colors;      ///< linear
    std::vector<glm::u16vec4> Joints; ///< not checked against a skin, which only a node supplies
    std::vector<Vector4> Weights;
    std::vector<uint32_t> Indices; ///< Cross(b - a, c - a) points out of a triangle's front
    int Material = None;
};

struct Mesh {
    std::string Name;
    std::vector<Primitive> Primitives; ///< one of points or lines has no triangles
};

struct Image {
    std::string Bytes;   ///< an image file, or
    std::string Address; ///< its "uri"
};

struct TextureUse {
    int Image = None;
    int TexCoord = 0; ///< the set of texture coordinates
    // The sampler as the file gives it, in the graphics library's numbers; `None` for a filter that it leaves open.
    int WrapS = RepeatWrap;
    int WrapT = RepeatWrap;
    int MagFilter = None;
    int MinFilter = None;

    auto operator<=>(const TextureUse&) const = default;
};

enum class AlphaMode { Opaque, Mask, Blend };

struct Material {
    std::string Name;
    Vector4 BaseColor{1}; ///< linear
    TextureUse BaseTexture;
    Vector3 Emission; ///< linear
    TextureUse EmissionTexture;
    float Roughness = 1;
    AlphaMode Alpha = AlphaMode::Opaque;
    float AlphaCutoff = 0.5f;
    bool DoubleSided = false;
    bool Unlit = false;
    Json Extras;
};

struct Skin {
    std::vector<int> Joints;
    std::vector<Matrix4> InverseBindMatrices; ///< one for each joint
};

enum class Property { Position, Rotation, Scale };
enum class Interpolation { Step, Linear, CubicSpline };

struct Channel {
    int Node = None;
    Property Target = Property::Position;
    Interpolation Blend = Interpolation::Linear;
    std::vector<float> Times; ///< seconds; at least one, never falling
    /// x, y, z and, of a rotation, w. One for each time; of a spline three: in-tangent, value, out-tangent.
    std::vector<Vector4> Values;
};

struct Animation {
    std::string Name;
    std::vector<Channel> Channels; ///< those of morph weights are left out
    Json Extras;
};

struct Document {
    std::vector<Node> Nodes;
    std::vector<int> Roots; ///< of the default scene
    std::vector<Mesh> Meshes;
    std::vector<Material> Materials;
    std::vector<Image> Images;
    std::vector<Skin> Skins;
    std::vector<Animation> Animations;
};

/// Both throw on anything malformed or of absurd size, and open no other file.
Document Parse(std::string_view bytes);
Document Load(const Path& file);

} // namespace Drovik::Engine::Gltf
