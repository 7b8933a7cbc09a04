/*
 * Builds a `Document` from the parser's model, changing handedness by negating x in positions,
 * normals, rotations, matrices and animation keys. `Import` sends each array of the model through
 * `ConvertAll` to the matching `Convert`, then links the nodes, picks the roots and copies the
 * extras. Items keep the file's order, so the file's indices serve unchanged in the result once
 * `Required` or `Optional` has checked them. Vertex, index, skin and animation data come through
 * the shared `m_Accessors`.
 */
#include "engine/gltf/Importer.h"

#include <numeric>

namespace Drovik::Engine::Gltf {
namespace {

/// Bounds the recursion of everything that walks a model.
constexpr int MaxNodeDepth = 128;

// glTF is right-handed. Negating x makes it left-handed, and turns rotations about y and z the other way.
const Vector3 MirrorVector{-1, 1, 1};
// In the order x, y, z, w. A quarter turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0,
// 0.707).
const Vector4 MirrorRotation{1, -1, -1, 1};
// Its own inverse, so a transform is converted by multiplying with it on both sides: into the
// file's axes, through the transform, and back.
const Matrix4 MirrorMatrix = Math::Compose({}, {}, MirrorVector);

// The test is negated so that NaN, for which every comparison is false, throws too. A number such
// as 1e39 must not reach the cast, whose result would be undefined.
float Narrow(double number) {
    if (!(std::abs(number) <= std::numeric_limits<float>::max()))
        throw Error("{} is out of range", number);
    return static_cast<float>(number);
}

/// `fallback` if the file gives no numbers.
template <class T>
T FromNumbers(const std::vector<double>& numbers, T fallback) {
    // T must consist of floats alone: a `Vector3` needs 3 numbers, a `Matrix4` 16.
    if (!numbers.empty() && numbers.size() != sizeof(T) / sizeof(float))
        throw Error("Expected {} numbers, not {}", sizeof(T) / sizeof(float), numbers.size());
    // Overwrites the fallback in place; with no numbers nothing is written and it comes back as it
    // was. A matrix needs no transposing, since glTF and glm both store columns first.
    std::ranges::transform(numbers, reinterpret_cast<float*>(&fallback), Narrow);
    return fallback;
}

template <class T>
int Required(const std::vector<T>& items, int index, std::string_view kind) {
    // Called for its check alone; the index itself is what callers store.
    At(items, index, kind);
    return index;
}

template <class T>
int Optional(const std::vector<T>& items, int index, std::string_view kind) {
    // Only -1 counts as absent. Any other negative index goes on to the check.
    return index == None ? None : Required(items, index, kind);
}

// Takes position, rotation and scale from a matrix that is already mirrored. Lengths lose their
// sign, so a negative determinant is put into the x scale, and the rotation is built from the z
// and y axes alone. Axes (-2, 0, 0), (0, 3, 0), (0, 0, 1) have determinant -6 and give scale (-2,
// 3, 1) without any turn.
void Decompose(const Matrix4& matrix, Node& node) {
    glm::mat3 axes(matrix);
    node.Position = matrix[3];
    node.Scale = {Math::Length(axes[0]), Math::Length(axes[1]), Math::Length(axes[2])};
    node.Scale.x *= Math::Sign(glm::determinant(axes));
    node.Rotation = Math::LookRotation(Math::Normalize(axes[2]), Math::Normalize(axes[1]));
}

// Sets each `Parent` from the lists of children, whose indices are first checked here. The
// exchange yields the earlier parent, so a child listed twice by the same node is refused as well.
void LinkParents(std::vector<Node>& nodes) {
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (const int child : nodes[i].Children) {
            if (std::exchange(nodes[Required(nodes, child, "node")].Parent, static_cast<int>(i)) != None)
                throw Error("Node {} has two parents", child);
        }
    }
    // Climbs from every node to its root. In a loop the climb would never reach `None`, so the
    // limit ends it: 128 ancestors pass, a 129th throws.
    for (const Node& node : nodes) {
        int depth = 0;
        for (int above = node.Parent; above != None; above = nodes[above].Parent) {
            if (++depth > MaxNodeDepth)
                throw Error("The nodes form a loop or are nested too deeply");
        }
    }
}

/// A list of triangles, each turned over to make up for the mirroring.
std::vector<uint32_t> Triangulate(const std::vector<uint32_t>& corners, int mode) {
    // Each triangle ends at corner i, and swapping two of its corners reverses it. In a strip
    // every second triangle already runs the other way, which `i % 2` evens out: i = 2 gives
    // corners 0, 2, 1 and i = 3 gives 1, 2, 3. Corners left over from a list of triangles are
    // dropped, and points or lines give an empty result.
    std::vector<uint32_t> triangles;
    for (size_t i = 2; i < corners.size(); ++i) {
        if (mode == TINYGLTF_MODE_TRIANGLES && i % 3 == 2)
            triangles.insert(triangles.end(), {corners[i - 2], corners[i], corners[i - 1]});
        else if (mode == TINYGLTF_MODE_TRIANGLE_STRIP)
            triangles.insert(triangles.end(), {corners[i - 2], corners[i - i % 2], corners[i - 1 + i % 2]});
        else if (mode == TINYGLTF_MODE_TRIANGLE_FAN)
            triangles.insert(triangles.end(), {corners[0], corners[i], corners[i - 1]});
    }
    return triangles;
}

/// A primitive's vertices carry one set of texture coordinates.
std::string TexCoordsOf(const tinygltf::Model& file, int material) {
    int set = 0;
    if (material != None) {
        // Indexed without a check, so `material` must already have passed `Optional`.
        const tinygltf::TextureInfo &base = file.materials[material].pbrMetallicRoughness.baseColorTexture,
                                    &emission = file.materials[material].emissiveTexture;
        set = base.index != None ? base.texCoord : emission.index != None ? emission.texCoord : 0;
    }
    return fmt::format("TEXCOORD_{}", set);
}

} // namespace

// The item type follows from the chosen `Convert`; `front()` stands inside `decltype` and never
// runs, so an empty list is fine. The deduced return type requires this definition to come before
// its uses.
template <class Source>
auto Importer::ConvertAll(const std::vector<Source>& sources) {
    std::vector<decltype(Convert(sources.front()))> items;
    items.reserve(sources.size());
    for (const Source& source : sources)
        items.push_back(Convert(source));
    return items;
}

template <class Item>
void Importer::CopyExtras(std::vector<Item>& items, std::string_view key) const {
    // Element i of the JSON array belongs to `items[i]` only because conversion neither drops nor
    // reorders items.
    for (size_t i = 0; i < items.size(); ++i) {
        if (const Json* extras = FindMember(ArrayMember(m_Json, key).at(i), "extras"))
            items[i].Extras = *extras;
    }
}

Document Importer::Import() {
    Document document{.Nodes = ConvertAll(m_File.nodes),
                      .Meshes = ConvertAll(m_File.meshes),
                      .Materials = ConvertAll(m_File.materials),
                      .Images = ConvertAll(m_File.images),
                      .Skins = ConvertAll(m_File.skins),
                      .Animations = ConvertAll(m_File.animations)};
    // Must run before `FindRoots`, which reads the `Parent` that is set here.
    LinkParents(document.Nodes);
    document.Roots = FindRoots(document.Nodes);
    CopyExtras(document.Nodes, "nodes");
    CopyExtras(document.Materials, "materials");
    CopyExtras(document.Animations, "animations");
    return document;
}

std::vector<int> Importer::FindRoots(const std::vector<Node>& nodes) const {
    // Without scenes every node counts as listed, so each one without a parent becomes a root.
    std::vector<bool> listed(nodes.size(), m_File.scenes.empty());
    if (!m_File.scenes.empty()) {
        // A file that names no default scene has -1 here and gets scene 0. Flags instead of a list
        // keep a node named twice from becoming two roots.
        for (const int node : At(m_File.scenes, std::max(m_File.defaultScene, 0), "scene").nodes)
            listed[Required(nodes, node, "node")] = true;
    }
    std::vector<int> roots;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (listed[i] && nodes[i].Parent == None)
            roots.push_back(static_cast<int>(i));
    }
    return roots;
}

Node Importer::Convert(const tinygltf::Node& source) const {
    // The file puts w last while the `Quaternion` constructor takes it first. Scale isn't mirrored
    // below, because a size along x is the same in both systems.
    const Vector4 turn = FromNumbers(source.rotation, Vector4(0, 0, 0, 1)) * MirrorRotation;
    Node node{.Name = source.name,
              .Children = source.children,
              .Position = FromNumbers(source.translation, Vector3(0)) * MirrorVector,
              .Rotation = Math::Normalize(Quaternion(turn.w, turn.x, turn.y, turn.z)),
              .Scale = FromNumbers(source.scale, Vector3(1)),
              .Mesh = Optional(m_File.meshes, source.mesh, "mesh"),
              .Skin = Optional(m_File.skins, source.skin, "skin")};
    // A matrix replaces the separate position, rotation and scale.
    if (!source.matrix.empty())
        Decompose(MirrorMatrix * FromNumbers(source.matrix, Matrix4(1)) * MirrorMatrix, node);
    // Numbers that each fit a float can still overflow in a length, or fail to normalize.
    if (!Math::IsFinite(node.Rotation) || !Math::IsFinite(node.Scale))
        throw Error("The transform of node \"{}\" is out of range", node.Name);
    return node;
}

Mesh Importer::Convert(const tinygltf::Mesh& source) {
    return {source.name, ConvertAll(source.primitives)};
}

Primitive Importer::Convert(const tinygltf::Primitive& source) {
    Primitive primitive{.Material = Optional(m_File.materials, source.material, "material")};
    // Gives an empty list for an attribute that the file lacks. Every other attribute is measured
    // against the positions, so "POSITION" must be read first. `blank` also sets the element type.
    const auto attribute = [&]<class T>(const std::string& name, const T& blank) {
        const auto found = source.attributes.find(name);
        if (found == source.attributes.end())
            return std::vector<T>();
        std::vector<T> values = m_Accessors.Read(found->second, blank);
        if (name != "POSITION" && values.size() != primitive.Positions.size())
            throw Error("{} doesn't have one value for each vertex", name);
        return values;
    };
    primitive.Positions = attribute("POSITION", Vector3(0));
    primitive.Normals = attribute("NORMAL", Vector3(0));
    primitive.TexCoords = attribute(TexCoordsOf(m_File, primitive.Material), Vector2(0));
    primitive.Colors = attribute("COLOR_0", Vector4(1));
    primitive.Weights = attribute("WEIGHTS_0", Vector4(0));
    // Clamped because converting a float outside 0..65535 to 16 bits is undefined; 70000 becomes
    // 65535.
    for (const Vector4& joints : attribute("JOINTS_0", Vector4(0)))
        primitive.Joints.emplace_back(glm::clamp(joints, 0.f, float{UINT16_MAX}));
    // Each list is either empty or as long as the positions, so differing sizes mean that one was
    // given without the other.
    if (primitive.Joints.size() != primitive.Weights.size())
        throw Error("Joints and weights must come together");
    for (auto* vectors : {&primitive.Positions, &primitive.Normals}) {
        for (Vector3& vector : *vectors)
            vector *= MirrorVector;
    }

    // Without indices the vertices are used in order: 0, 1, 2 and so on.
    std::vector<uint32_t> corners(primitive.Positions.size());
    std::iota(corners.begin(), corners.end(), 0);
    if (source.indices != None)
        corners = m_Accessors.ReadIndices(source.indices, corners.size());
    primitive.Indices = Triangulate(corners, source.mode);
    // Strips and fans grow: 1000 corners make 998 triangles, thus 2994 indices or 11976 bytes.
    m_Accessors.Spend(primitive.Indices.size() * sizeof(uint32_t));
    return primitive;
}

// Roughness passes `Narrow` before the clamp, so 1.5 becomes 1 but NaN throws. An unknown alpha
// mode counts as opaque.
Material Importer::Convert(const tinygltf::Material& source) const {
    const tinygltf::PbrMetallicRoughness& surface = source.pbrMetallicRoughness;
    return {.Name = source.name,
            .BaseColor = FromNumbers(surface.baseColorFactor, Vector4(1)),
            .BaseTexture = Convert(surface.baseColorTexture),
            .Emission = FromNumbers(source.emissiveFactor, Vector3(0)),
            .EmissionTexture = Convert(source.emissiveTexture),
            .Roughness = Math::Clamp01(Narrow(surface.roughnessFactor)),
            .Alpha = source.alphaMode == "BLEND"  ? AlphaMode::Blend
                     : source.alphaMode == "MASK" ? AlphaMode::Mask
                                                  : AlphaMode::Opaque,
            .AlphaCutoff = Narrow(source.alphaCutoff),
            .DoubleSided = source.doubleSided,
            .Unlit = source.extensions.contains("KHR_materials_unlit")};
}

TextureUse Importer::Convert(const tinygltf::TextureInfo& source) const {
    if (source.index == None)
        return {};
    const tinygltf::Texture& texture = At(m_File.textures, source.index, "texture");
    TextureUse use{.Image = Optional(m_File.images, texture.source, "image"), .TexCoord = source.texCoord};
    // Without a sampler the defaults of `TextureUse` stand: repeat, and both filters open.
    if (texture.sampler != None) {
        const tinygltf::Sampler& sampler = At(m_File.samplers, texture.sampler, "sampler");
        use.WrapS = sampler.wrapS;
        use.WrapT = sampler.wrapT;
        use.MagFilter = sampler.magFilter;
        use.MinFilter = sampler.minFilter;
    }
    return use;
}

Image Importer::Convert(const tinygltf::Image& source) {
    // `KeepImage` leaves the image's own bytes unfilled in this case, so they are copied from the
    // view.
    if (source.bufferView != None)
        return {.Bytes = m_Accessors.CopyView(source.bufferView)};
    return {.Bytes = {source.image.begin(), source.image.end()}, .Address = source.uri};
}

Skin Importer::Convert(const tinygltf::Skin& source) {
    Skin skin{.Joints = source.joints};
    for (const int joint : skin.Joints)
        Required(m_File.nodes, joint, "node");
    if (source.inverseBindMatrices != None)
        skin.InverseBindMatrices = m_Accessors.Read(source.inverseBindMatrices, Matrix4(1));
    // Joints without a matrix get the identity and surplus matrices are dropped, which keeps one
    // for each joint.
    skin.InverseBindMatrices.resize(skin.Joints.size(), Matrix4(1));
    for (Matrix4& matrix : skin.InverseBindMatrices)
        matrix = MirrorMatrix * matrix * MirrorMatrix;
    return skin;
}

Animation Importer::Convert(const tinygltf::Animation& source) {
    static const std::map<std::string, Property> targets{
        {"translation", Property::Position}, {"rotation", Property::Rotation}, {"scale", Property::Scale}};
    Animation animation{.Name = source.name};
    for (const tinygltf::AnimationChannel& channel : source.channels) {
        const auto target = targets.find(channel.target_path);
        // Channels with another target path or no node are skipped before their sampler is looked
        // at. Sampler indices count within this animation.
        if (target != targets.end() && channel.target_node != None)
            animation.Channels.push_back(
                Convert(At(source.samplers, channel.sampler, "sampler"), channel.target_node, target->second));
    }
    return animation;
}

Channel Importer::Convert(const tinygltf::AnimationSampler& source, int node, Property target) {
    Channel channel{.Node = Required(m_File.nodes, node, "node"),
                    .Target = target,
                    .Blend = source.interpolation == "STEP"          ? Interpolation::Step
                             : source.interpolation == "CUBICSPLINE" ? Interpolation::CubicSpline
                                                                     : Interpolation::Linear,
                    .Times = m_Accessors.Read<float>(source.input),
                    .Values = m_Accessors.Read<Vector4>(source.output)};
    const size_t valuesPerKey = channel.Blend == Interpolation::CubicSpline ? 3 : 1;
    // Equal neighbouring times pass; only a falling one is refused.
    if (channel.Times.empty() || !std::ranges::is_sorted(channel.Times))
        throw Error("A channel's times are missing or out of order");
    // Ten times need 10 values, or 30 for a cubic spline.
    if (channel.Values.size() != channel.Times.size() * valuesPerKey)
        throw Error("A channel's values don't match its times");

    // Tangents change sign just as the values do, so all entries are treated alike. The added 1
    // leaves a position's unused fourth component alone.
    if (target != Property::Scale) {
        for (Vector4& value : channel.Values)
            value *= target == Property::Rotation ? MirrorRotation : Vector4(MirrorVector, 1);
    }
    return channel;
}

} // namespace Drovik::Engine::Gltf
