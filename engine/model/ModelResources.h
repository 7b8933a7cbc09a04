#pragma once

#include "engine/model/Model.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/render/MeshRenderer.h"

#include <map>

namespace Drovik::Engine {

/// Makes what a model's components share, each thing once and only if it is asked for. The loader's own; not for use
/// outside this folder.
class ModelResources {
public:
    explicit ModelResources(const Gltf::Document& document) : Source(document) {}

    std::shared_ptr<Mesh> MeshOf(const Gltf::Node& node);
    MaterialList MaterialsOf(const Gltf::Node& node);
    /// Throws if there is no such mesh.
    std::shared_ptr<const CollisionMesh> CollisionOf(int mesh, bool isConvex);

    const Gltf::Document& Source;
    std::vector<Model::TextureLink> TextureLinks;

private:
    void Append(MeshData& mesh, const Gltf::Primitive& primitive);
    std::shared_ptr<Material> MakeMaterial(const Gltf::Material& source);
    void SetTexture(const std::shared_ptr<Material>& material, std::string property, const Gltf::TextureUse& use);
    void Spend(size_t bytes);

    std::map<std::pair<int, int>, std::shared_ptr<Mesh>> m_Meshes; ///< by mesh and skin
    std::map<std::pair<int, bool>, std::shared_ptr<const CollisionMesh>> m_Collisions;
    std::map<int, std::shared_ptr<Material>> m_Materials;
    std::map<Gltf::TextureUse, std::shared_ptr<Texture>> m_Textures;
    size_t m_Budget = size_t{512} << 20; ///< bytes
};

} // namespace Drovik::Engine
