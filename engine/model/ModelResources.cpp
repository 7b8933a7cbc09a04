/*
 * Turns a parsed glTF document into the meshes, materials, textures and collision geometry that
 * components share. Each getter looks its result up in a map and builds it on the first request,
 * so nodes that name the same thing receive the same pointer. Meshes, decoded textures and
 * material lists draw on one byte budget through Spend, which throws once it would be overdrawn.
 * Textures that are named by address aren't loaded here but gathered in TextureLinks, next to the
 * material and property that want them.
 */
#include "engine/model/ModelResources.h"

#include "engine/math/MathJson.h"

#include <glm/gtc/color_space.hpp>
#include <tiny_gltf.h>

namespace Drovik::Engine {
namespace {

/// A surface that is rougher than this mirrors nothing worth drawing.
constexpr float GlossyRoughness = 0.45f;

Color FromLinear(const Vector4& color) {
    return color == Vector4(1) ? color : Color(glm::convertLinearToSRGB(Vector3(color)), Math::Clamp01(color.a));
}

Vertex VertexOf(const Gltf::Primitive& source, size_t i) {
    Vertex vertex{source.Positions[i]};
    // Each attribute is optional, and a missing one leaves what the Vertex starts with. One that
    // is present is read at the same index as the position, so it must be as long.
    if (!source.Normals.empty())
        vertex.Normal = source.Normals[i];
    if (!source.TexCoords.empty())
        vertex.TexCoord = source.TexCoords[i];
    if (!source.Colors.empty())
        vertex.Tint = FromLinear(source.Colors[i]);
    return vertex;
}

/// A vertex without weights follows the first bone.
BoneWeights WeightsOf(const Gltf::Primitive& source, size_t i) {
    const Vector4 weights = source.Weights.empty() ? Vector4(0) : glm::clamp(source.Weights[i], 0.f, 1.f);
    // The dot product with ones is the sum of the four weights. A sum near zero can't be divided
    // by, hence the early return.
    const float sum = Math::Dot(weights, Vector4(1));
    if (sum < Math::MinLength)
        return {};
    // Bones of zero weight are reset to 0, so a stale index in an unused slot does no harm, and
    // the rest is scaled to add up to 1. Joints (7, 9, 9, 3) with weights (0.5, 0, 0, 0.25) become
    // (7, 0, 0, 3) with (2/3, 0, 0, 1/3).
    return {source.Joints[i] * glm::u16vec4(glm::greaterThan(weights, Vector4(0))), weights / sum};
}

Sampling SamplingOf(const Gltf::TextureUse& use) {
    static const std::map<int, Wrap> wraps{{TINYGLTF_TEXTURE_WRAP_REPEAT, Wrap::Repeat},
                                           {TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE, Wrap::Clamp},
                                           {TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT, Wrap::Mirror}};
    static const std::map<int, Minify> filters{
        {TINYGLTF_TEXTURE_FILTER_NEAREST, Minify::Nearest},
        {TINYGLTF_TEXTURE_FILTER_LINEAR, Minify::Linear},
        {TINYGLTF_TEXTURE_FILTER_NEAREST_MIPMAP_NEAREST, Minify::NearestOfNearestLevel},
        {TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_NEAREST, Minify::LinearOfNearestLevel},
        {TINYGLTF_TEXTURE_FILTER_NEAREST_MIPMAP_LINEAR, Minify::NearestOfTwoLevels},
        {TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR, Minify::LinearOfTwoLevels}};
    // A key that isn't in the table, such as that of a sampler which leaves the setting out, gives
    // the fallback.
    const auto lookUp = [](const auto& table, int key, auto fallback) {
        const auto found = table.find(key);
        return found == table.end() ? fallback : found->second;
    };
    const Wrap across = lookUp(wraps, use.WrapS, Wrap::Repeat), down = lookUp(wraps, use.WrapT, Wrap::Repeat);
    // Repeat holds only if both directions do: repeating across but clamped down gives false,
    // while Across and Down keep the two apart.
    return {.Repeat = across == Wrap::Repeat && down == Wrap::Repeat,
            .Smooth = use.MagFilter != TINYGLTF_TEXTURE_FILTER_NEAREST,
            .Across = across,
            .Down = down,
            .Smaller = lookUp(filters, use.MinFilter, Minify::Auto)};
}

const Shader& ShaderOf(const Gltf::Material& source) {
    return Shader::Find(Read<std::string>(source.Extras, "shader", "Standard"));
}

} // namespace

std::shared_ptr<Mesh> ModelResources::MeshOf(const Gltf::Node& node) {
    // The skin is part of the key because its bind poses are stored in the mesh. The reference is
    // to the map's own slot, so filling it is what caches the mesh; if building throws, the slot
    // stays null and the next call tries again. The node must have a mesh, as its index isn't
    // checked here.
    std::shared_ptr<Mesh>& mesh = m_Meshes[{node.Mesh, node.Skin}];
    if (!mesh) {
        MeshData data;
        // The bind poses have to be in place before the first Append, which adds bone weights only
        // if it finds some.
        if (node.Skin != Gltf::None)
            data.BindPoses = Source.Skins[node.Skin].InverseBindMatrices;
        Spend(data.BindPoses.size() * sizeof(Matrix4));
        for (const Gltf::Primitive& primitive : Source.Meshes[node.Mesh].Primitives)
            Append(data, primitive);
        mesh = std::make_shared<Mesh>(std::move(data));
    }
    return mesh;
}

void ModelResources::Append(MeshData& mesh, const Gltf::Primitive& primitive) {
    const auto addVertex = [&](size_t i) {
        mesh.Vertices.push_back(VertexOf(primitive, i));
        if (!mesh.BindPoses.empty())
            mesh.Skin.push_back(WeightsOf(primitive, i));
    };
    // Indices in the file count from the primitive's own first vertex. With 24 vertices already in
    // the mesh, index 3 becomes 27.
    const auto base = static_cast<uint32_t>(mesh.Vertices.size());
    const auto count = static_cast<uint32_t>(primitive.Indices.size());
    const bool isFlat = primitive.Normals.empty();
    // Charged before anything is added. A flat primitive gets a vertex for each index: 8 positions
    // with 36 indices make 36 vertices, not 8.
    Spend((isFlat ? count : primitive.Positions.size()) * sizeof(Vertex) + count * sizeof(uint32_t));
    // The submesh starts at the present end of the index list, so it must be noted before its
    // indices are added.
    mesh.Submeshes.push_back({static_cast<uint32_t>(mesh.Indices.size()), count});

    if (!isFlat) {
        for (size_t i = 0; i < primitive.Positions.size(); ++i)
            addVertex(i);
        for (const uint32_t index : primitive.Indices)
            mesh.Indices.push_back(base + index);
        return;
    }
    // Without normals each triangle gets its own corners, which face as it does.
    for (uint32_t i = 0; i < count; ++i) {
        addVertex(primitive.Indices[i]);
        mesh.Indices.push_back(base + i);
        if (i % 3 == 2) {
            // Taken only once the third corner is in, as adding a vertex may move the whole array.
            // The edges are normalized first, so the size of the triangle has no bearing on the
            // length of their cross product.
            const std::span corners = std::span(mesh.Vertices).last(3);
            const auto edge = [&](int to) { return Math::Normalize(corners[to].Position - corners[0].Position); };
            corners[0].Normal = corners[1].Normal = corners[2].Normal = Math::Normalize(Math::Cross(edge(1), edge(2)));
        }
    }
}

std::shared_ptr<const CollisionMesh> ModelResources::CollisionOf(int mesh, bool isConvex) {
    if (mesh < 0 || mesh >= std::ssize(Source.Meshes))
        throw Error("There is no mesh {} to collide with", mesh);
    // A mesh can be wanted both as a hull and as a surface, so each form has its own slot.
    std::shared_ptr<const CollisionMesh>& collision = m_Collisions[{mesh, isConvex}];
    if (!collision) {
        std::vector<Vector3> points;
        std::vector<uint32_t> indices;
        for (const Gltf::Primitive& primitive : Source.Meshes[mesh].Primitives) {
            // The indices go first, while the size of `points` is still the number of points from
            // earlier primitives. After one of 4 points, index 2 becomes 6.
            for (const uint32_t index : primitive.Indices)
                indices.push_back(static_cast<uint32_t>(points.size()) + index);
            points.insert(points.end(), primitive.Positions.begin(), primitive.Positions.end());
        }
        collision = isConvex ? BuildConvexMesh(points) : BuildConcaveMesh(points, indices);
    }
    return collision;
}

// Gives one material for each primitive, repeats included, in the order in which MeshOf adds
// submeshes, so the two lists match by position.
MaterialList ModelResources::MaterialsOf(const Gltf::Node& node) {
    MaterialList materials;
    for (const Gltf::Primitive& primitive : Source.Meshes[node.Mesh].Primitives) {
        // Primitives without a material share the one that is filed under Gltf::None, made from a
        // default Gltf::Material.
        std::shared_ptr<Material>& material = m_Materials[primitive.Material];
        if (!material)
            material = MakeMaterial(primitive.Material == Gltf::None ? Gltf::Material()
                                                                     : Source.Materials[primitive.Material]);
        materials.push_back(material);
    }
    // Charged on every call, cached materials or not, because each node gets a list of its own.
    Spend(std::span(materials).size_bytes());
    return materials;
}

std::shared_ptr<Material> ModelResources::MakeMaterial(const Gltf::Material& source) {
    const auto material = std::make_shared<Material>(ShaderOf(source));
    material->Name = source.Name;
    material->SetSurface(source.Alpha == Gltf::AlphaMode::Blend  ? SurfaceKind::Transparent
                         : source.Alpha == Gltf::AlphaMode::Mask ? SurfaceKind::Cutout
                                                                 : SurfaceKind::Opaque);
    material->SetMainColor(FromLinear(source.BaseColor));
    material->SetVector("_EmissionColor", FromLinear({source.Emission, 1}));
    material->SetFloat("_Cutoff", source.AlphaCutoff);
    // Smoothness is the opposite of roughness: 0.2 gives 0.8, and being below GlossyRoughness it
    // also turns reflections on.
    material->SetFloat("_Smoothness", 1 - source.Roughness);
    if (source.DoubleSided)
        material->SetFloat("_Cull", 0);
    material->SetKeyword("_EMISSION", source.Emission != Vector3(0));
    material->SetKeyword("_REFLECTIONS", source.Roughness < GlossyRoughness);
    material->SetKeyword("_UNLIT", source.Unlit);
    SetTexture(material, "_MainTex", source.BaseTexture);
    SetTexture(material, "_EmissionMap", source.EmissionTexture);

    // These come last, so a property that names something set above replaces it. The JSON type
    // decides what it is: a string is a texture's address, a boolean a keyword, an array a vector,
    // and whatever is left is read as a number.
    if (const Json* properties = FindMember(source.Extras, "properties")) {
        for (const auto& [name, value] : properties->items()) {
            if (value.is_string())
                TextureLinks.push_back({material, name, As<std::string>(value)});
            else if (value.is_boolean())
                material->SetKeyword(name, As<bool>(value));
            else if (value.is_array())
                material->SetVector(name, As<Vector4>(value));
            else
                material->SetFloat(name, As<float>(value));
        }
    }
    return material;
}

void ModelResources::SetTexture(const std::shared_ptr<Material>& material, std::string property,
                                const Gltf::TextureUse& use) {
    if (use.Image == Gltf::None)
        return;
    const Gltf::Image& image = Source.Images[use.Image];
    if (!image.Address.empty()) {
        TextureLinks.push_back({material, std::move(property), image.Address});
        return;
    }
    // The key is the whole use, not just the image, since a Texture carries its sampling. One
    // image sampled in two ways is therefore decoded and charged twice.
    std::shared_ptr<Texture>& texture = m_Textures[use];
    if (!texture) {
        Image pixels = Image::Decode(image.Bytes);
        // The decoded pixels are what counts; a small compressed image can unfold into a very
        // large one.
        Spend(std::span(pixels.Pixels).size_bytes());
        texture = std::make_shared<Texture>(std::move(pixels), SamplingOf(use));
    }
    material->SetTexture(property, texture);
}

// Compares before it subtracts, as an unsigned budget would wrap round to a huge one. With 100
// bytes left, 60 leave 40; a further 50 throw and the 40 remain.
void ModelResources::Spend(size_t bytes) {
    if (bytes > m_Budget)
        throw Error("The model is too large");
    m_Budget -= bytes;
}

} // namespace Drovik::Engine
