/*
 * Flattens a glTF scene into a list of nodes and a list of component steps, and replays both for
 * each instance. All objects are created before the first step runs, so a step can reach any node
 * of the scene by index. Textures from outside the file are loaded by the first `Instantiate`,
 * which empties their list.
 */
#include "engine/model/Model.h"

#include "engine/base/Log.h"
#include "engine/model/ComponentReaders.h"

namespace Drovik::Engine {

std::shared_ptr<Model> Model::Decode(const Path& file) {
    return std::make_shared<Model>(Gltf::Load(file), file.stem().string());
}

Model::Model(const Gltf::Document& document, std::string name)
    : m_Name(std::move(name)), m_NodeCount(document.Nodes.size()), m_HasOneRoot(document.Roots.size() == 1) {
    for (const int root : document.Roots)
        AddTree(document, root);

    // Only nodes reached from the roots get steps; for others there is no object to add to.
    std::vector<int> used;
    for (const Node& node : m_Nodes)
        used.push_back(node.Index);
    ModelResources resources(document);
    m_Steps = ReadComponents(resources, used);
    m_UnlinkedTextures = std::move(resources.TextureLinks);
}

void Model::AddTree(const Gltf::Document& document, int index) {
    const Gltf::Node& source = document.Nodes[index];
    const int layer = Read(source.Extras, "layer", 0);
    if (layer < 0 || layer >= LayerCount)
        throw Error("There is no layer {}", layer);
    // Added before its children, since `CreateObjects` needs a parent's object to exist when it
    // gets to the child.
    m_Nodes.push_back({index, source.Parent, source.Name, source.Position, source.Rotation, source.Scale, layer,
                       Read(source.Extras, "active", true)});
    for (const int child : source.Children)
        AddTree(document, child);
}

SceneObject& Model::Instantiate(SceneObject* parent, Parts parts) {
    for (const TextureLink& link : std::exchange(m_UnlinkedTextures, {}))
        link.User->SetTexture(link.Property, Asset<Texture>::Load(link.Address));

    ModelNodes nodes{std::vector<SceneObject*>(m_NodeCount), parts};
    SceneObject& root = CreateObjects(parent, nodes);
    for (const Step& step : m_Steps) {
        // For `Collision`, a BoxCollider and a Rigidbody pass, the latter being `All`, and a Light
        // is skipped.
        if (parts != Parts::All && step.Part != Parts::All && step.Part != parts)
            continue;
        SceneObject& object = nodes.At(step.Node);
        try {
            step.Run(object, nodes);
        } catch (const std::exception& error) {
            Log::Warning("Model {}, node \"{}\": {}", m_Name, object.Name(), error.what());
        }
    }
    return root;
}

SceneObject& Model::CreateObjects(SceneObject* parent, ModelNodes& nodes) const {
    // With several roots, or none, an extra object named after the model holds them and is
    // returned. A single root is itself the result, and is the front of `m_Nodes` because
    // `AddTree` starts with it.
    if (!m_HasOneRoot)
        parent = &SceneObject::Create(m_Name, parent);
    for (const Node& node : m_Nodes) {
        SceneObject& object =
            SceneObject::Create(node.Name, node.Parent == Gltf::None ? parent : nodes.Find(node.Parent));
        object.SetLocalPose(node.Position, node.Rotation);
        object.SetLocalScale(node.Scale);
        object.SetLayer(node.Layer);
        object.SetActive(node.IsActive);
        nodes.Objects[node.Index] = &object;
    }
    return m_HasOneRoot ? nodes.At(m_Nodes.front().Index) : *parent;
}

} // namespace Drovik::Engine
