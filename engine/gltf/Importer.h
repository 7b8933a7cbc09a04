#pragma once

#include "engine/gltf/Accessors.h"
#include "engine/gltf/Document.h"

namespace Drovik::Engine::Gltf {

/// Checks a parsed file and turns it into a `Document`. The loader's own; not for use outside this folder.
class Importer {
public:
    /// `json` is the file's own JSON, from which the extras are taken as they stand.
    Importer(const tinygltf::Model& file, const Json& json) : m_File(file), m_Json(json), m_Accessors(file) {}

    Document Import();

private:
    Node Convert(const tinygltf::Node& source) const;
    Mesh Convert(const tinygltf::Mesh& source);
    Primitive Convert(const tinygltf::Primitive& source);
    Material Convert(const tinygltf::Material& source) const;
    TextureUse Convert(const tinygltf::TextureInfo& source) const;
    Image Convert(const tinygltf::Image& source);
    Skin Convert(const tinygltf::Skin& source);
    Animation Convert(const tinygltf::Animation& source);
    Channel Convert(const tinygltf::AnimationSampler& source, int node, Property target);

    template <class Source>
    auto ConvertAll(const std::vector<Source>& sources);
    template <class Item>
    void CopyExtras(std::vector<Item>& items, std::string_view key) const;
    std::vector<int> FindRoots(const std::vector<Node>& nodes) const;

    const tinygltf::Model& m_File;
    const Json& m_Json;
    Accessors m_Accessors;
};

} // namespace Drovik::Engine::Gltf
