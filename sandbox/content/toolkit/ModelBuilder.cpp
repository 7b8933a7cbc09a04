/*
 * Turns meshes, nodes, colliders and key frames into a glTF document inside a GlbWriter, with x
 * negated for what glTF itself reads. The constructor makes node 0, and AddNode gives each further
 * node a matrix in m_NodeToModel at the node's own index, which skins later invert. A mesh becomes
 * one primitive per slot, and its materials are shared by name throughout the model. Parents must
 * be added before their children, and BeginClip must come before the tracks, which use its time
 * accessors and its animation.
 */
#include "sandbox/content/toolkit/ModelBuilder.h"

#include <glm/gtc/color_space.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace Drovik::Sandbox {
namespace {

Vector3 Mirror(const Vector3& v) {
    return {-v.x, v.y, v.z};
}

/// In glTF's order: x, y, z, w.
Vector4 Mirror(const Quaternion& q) {
    // A mirror in x keeps the sense of turns about x and reverses those about y and z. A quarter
    // turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
    return {q.x, -q.y, -q.z, q.w};
}

/// The numbers of `convert(element)` for all elements, one after the other.
template <class Number = float, class Elements, class Convert>
std::vector<Number> Flatten(const Elements& elements, Convert convert) {
    std::vector<Number> numbers;
    for (const auto& element : elements) {
        const auto value = convert(element);
        // The size of the converted value tells how many numbers it has: 12 bytes of floats are 3,
        // a matrix is 16, column by column as glTF wants them. It must therefore consist of
        // nothing but `Number`s.
        numbers.insert(numbers.end(), glm::value_ptr(value), glm::value_ptr(value) + sizeof value / sizeof(Number));
    }
    return numbers;
}

} // namespace

// The first node appended gets index 0, which is what `Top` relies on. It has no transform, hence
// the identity as its matrix.
ModelBuilder::ModelBuilder(std::string_view name) : m_NodeToModel{Matrix4(1)} {
    m_File.Append("nodes", {{"name", name}});
    m_File.Document["scene"] = m_File.Append("scenes", {{"nodes", Json::array({Top})}});
}

int ModelBuilder::AddNode(std::string_view name, int parent, const Vector3& position, const Quaternion& rotation) {
    const Vector4 turn = Mirror(rotation);
    const int node = m_File.Append("nodes", {{"name", name}, {"translation", Mirror(position)}, {"rotation", turn}});
    NodeAt(parent)["children"].push_back(node);
    // The quaternion takes w first, whereas `turn` has it last, as glTF does.
    const Matrix4 local = Math::Compose(Mirror(position), {turn.w, turn.x, turn.y, turn.z}, Vector3(1));
    // Must happen once for each node, in step with the document's array, or the matrices would
    // belong to other nodes.
    m_NodeToModel.push_back(m_NodeToModel[parent] * local);
    return node;
}

void ModelBuilder::SetMesh(int node, const MeshBuilder& mesh) {
    const int index = AddMesh(mesh, false);
    NodeAt(node)["mesh"] = index;
}

void ModelBuilder::SetSkinnedMesh(int node, const MeshBuilder& mesh, const std::vector<int>& joints) {
    const int index = AddMesh(mesh, true);
    // An inverse matrix takes a point from the model's space into its joint's. With the nodes
    // where AddNode put them, it cancels the joint's own matrix, so the mesh at rest keeps its
    // shape.
    const int binds =
        m_File.AddAccessor(Flatten(joints, [&](int joint) { return glm::inverse(m_NodeToModel[joint]); }), 16);
    const int skin = m_File.Append("skins", {{"joints", joints}, {"inverseBindMatrices", binds}});
    NodeAt(node).update({{"mesh", index}, {"skin", skin}});
}

void ModelBuilder::AddComponent(int node, Json component) {
    NodeAt(node)["extras"]["components"].push_back(std::move(component));
}

void ModelBuilder::AddBoxCollider(int node, const Vector3& from, const Vector3& to) {
    // The corners may come in any order, thanks to `abs`. Centre and size stay in the client's
    // axes, unlike the nodes' positions.
    AddComponent(node, {{"type", "BoxCollider"}, {"center", (from + to) / 2.f}, {"size", glm::abs(to - from)}});
}

void ModelBuilder::AddMeshCollider(int node, const MeshBuilder& mesh, bool convex) {
    // Only the component refers to this mesh. No node has it as its "mesh", which is what would
    // draw it.
    AddComponent(node, {{"type", "MeshCollider"}, {"mesh", AddMesh(mesh, false)}, {"convex", convex}});
}

// The mesh should have at least one slot, since glTF wants at least one primitive in a mesh.
int ModelBuilder::AddMesh(const MeshBuilder& mesh, bool skinned) {
    Json primitives;
    for (const MeshBuilder::Slot& slot : mesh.Slots())
        primitives.push_back(AddPrimitive(slot, skinned));
    return m_File.Append("meshes", {{"primitives", std::move(primitives)}});
}

Json ModelBuilder::AddPrimitive(const MeshBuilder::Slot& slot, bool skinned) {
    using Vertex = MeshBuilder::Vertex;
    const auto column = [&](auto convert) { return Flatten(slot.Vertices, convert); };

    Json attributes;
    attributes["POSITION"] = m_File.AddBoundedAccessor(column([](const Vertex& v) { return Mirror(v.Position); }), 3);
    attributes["NORMAL"] = m_File.AddAccessor(column([](const Vertex& v) { return Mirror(v.Normal); }), 3);
    // glTF takes vertex colours as linear, while the builder's are sRGB. The conversion leaves
    // alpha alone.
    attributes["COLOR_0"] =
        m_File.AddAccessor(column([](const Vertex& v) { return glm::convertSRGBToLinear(v.Tint); }), 4);
    if (slot.Material.Mapped || !slot.Material.Png.empty())
        attributes["TEXCOORD_0"] = m_File.AddAccessor(column([](const Vertex& v) { return v.Uv; }), 2);
    if (skinned) {
        const auto joints = [](const Vertex& v) { return glm::u8vec4(v.Joints.First, v.Joints.Second, 0, 0); };
        const auto weights = [](const Vertex& v) {
            // The two weights add up to 1, as glTF demands: a second weight of 0.25 gives 0.75,
            // 0.25, 0, 0. A vertex that was never bound follows joint 0 fully.
            return Vector4(1 - v.Joints.SecondWeight, v.Joints.SecondWeight, 0, 0);
        };
        // As bytes, so that the overload for `uint8_t` marks the accessor as unsigned bytes; glTF
        // allows no floats for joints.
        attributes["JOINTS_0"] = m_File.AddAccessor(Flatten<uint8_t>(slot.Vertices, joints), 4);
        attributes["WEIGHTS_0"] = m_File.AddAccessor(column(weights), 4);
    }

    // The mirror turns every triangle inside out.
    std::vector<uint32_t> indices = slot.Indices;
    // Triangle 0, 1, 2 becomes 0, 2, 1. The first corner stays, and the normals need no change
    // because they were mirrored as vectors.
    for (size_t i = 0; i < indices.size(); i += 3)
        std::swap(indices[i + 1], indices[i + 2]);
    return {{"attributes", std::move(attributes)},
            {"indices", m_File.AddAccessor(indices, 1)},
            {"material", FindOrAddMaterial(slot.Material)}};
}

// The names run parallel to the document's "materials", so a name's position is its material's
// index. That holds as long as each name pushed here is followed by one entry appended below.
int ModelBuilder::FindOrAddMaterial(const Surface& material) {
    if (const auto known = std::ranges::find(m_MaterialNames, material.Name); known != m_MaterialNames.end())
        return static_cast<int>(known - m_MaterialNames.begin());
    m_MaterialNames.push_back(material.Name);

    // The metallic factor must be written even though it is 0, because glTF takes a missing one as
    // 1.
    Json shading = {{"baseColorFactor", glm::convertSRGBToLinear(material.Tint)},
                    {"metallicFactor", 0},
                    {"roughnessFactor", material.Roughness}};
    if (!material.Png.empty()) {
        // The picture lies in the file's own buffer, as a view without an accessor.
        const int image =
            m_File.Append("images", {{"mimeType", "image/png"}, {"bufferView", m_File.AddView(material.Png)}});
        shading["baseColorTexture"] = {{"index", m_File.Append("textures", {{"source", image}})}};
    }
    // Only the tint decides on blending. In an opaque material, glTF ignores the alpha of the
    // texture and of the vertices.
    Json entry = {{"name", material.Name},
                  {"pbrMetallicRoughness", std::move(shading)},
                  {"alphaMode", material.Tint.a < 1 ? "BLEND" : "OPAQUE"}};
    if (material.Glow != Vector3(0))
        entry["emissiveFactor"] = glm::convertSRGBToLinear(material.Glow);
    if (material.Unlit) {
        constexpr const char* Unlit = "KHR_materials_unlit";
        entry["extensions"][Unlit] = Json::object();
        // The list names an extension once, however many materials use it. It is null until the
        // first unlit material.
        Json& used = m_File.Document["extensionsUsed"];
        if (used.is_null() || std::ranges::find(used, Json(Unlit)) == used.end())
            used.push_back(Unlit);
    }
    if (material.DoubleSided)
        entry["doubleSided"] = true;
    if (!material.Extras.is_null())
        entry["extras"] = material.Extras;
    return m_File.Append("materials", std::move(entry));
}

void ModelBuilder::BeginClip(float seconds, int keyCount, bool loop) {
    std::vector<float> times;
    // Needs at least 2 keys, as the gaps between them are the divisor. For 2 seconds and 5 keys
    // the times are 0, 0.5, 1, 1.5 and 2.
    for (int key = 0; key < keyCount; ++key)
        times.push_back(seconds * (static_cast<float>(key) / static_cast<float>(keyCount - 1)));
    m_AllKeyTimes = m_File.AddBoundedAccessor(times, 1);
    // A track of one key sits at the clip's last time, so a clip with only such tracks still
    // reaches its full length.
    m_OneKeyTime = m_File.AddBoundedAccessor(std::span(times).last(1), 1);
    // glTF has no flag for looping, so it goes into the extras.
    m_File.Append("animations", {{"extras", {{"loop", loop}}}});
}

void ModelBuilder::AddTrack(int node, std::span<const Vector3> positions) {
    AddChannel(node, "translation", Flatten(positions, [](const Vector3& v) { return Mirror(v); }), 3);
}

void ModelBuilder::AddTrack(int node, std::span<const Quaternion> rotations) {
    AddChannel(node, "rotation", Flatten(rotations, [](const Quaternion& q) { return Mirror(q); }), 4);
}

void ModelBuilder::AddChannel(int node, const char* path, std::span<const float> numbers, int width) {
    const int output = m_File.AddAccessor(numbers, width);
    // Tracks go to the first animation, so a model holds one clip.
    Json& clip = m_File.Document["animations"][0];
    // Read before the push, so it is the index of the sampler about to be added. On the first
    // track the value is null, whose size is 0.
    const size_t sampler = clip["samplers"].size();
    // As many numbers as one key has means a single key: 3 for a position, 4 for a rotation. Any
    // other track must match the clip's key count, since glTF pairs times and values one to one.
    clip["samplers"].push_back(
        {{"input", std::ssize(numbers) == width ? m_OneKeyTime : m_AllKeyTimes}, {"output", output}});
    clip["channels"].push_back({{"sampler", sampler}, {"target", {{"node", node}, {"path", path}}}});
}

} // namespace Drovik::Sandbox
