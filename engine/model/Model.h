#pragma once

#include "engine/gltf/Document.h"
#include "engine/model/ModelNodes.h"
#include "engine/render/Material.h"

namespace Drovik::Engine {

/// A template for a tree of objects, and an asset type; docs/content.md has the format. All the slow work is done when
/// it is decoded: an instance only creates objects and shares the meshes, materials and collision trees, which it keeps
/// alive by itself.
class Model {
public:
    using Parts = ModelParts;

    /// Adds a component of the game's to `object`, from its fields. The engine's components are all there by then.
    using ComponentMaker = void (*)(SceneObject& object, const Json& fields, const ModelNodes& nodes);

    /// Adds one component to an instance.
    struct Step {
        int Node = 0;
        Parts Part = Parts::All;
        std::function<void(SceneObject&, const ModelNodes&)> Run;
    };

    /// Any thread. Throws on bad data.
    Model(const Gltf::Document& document, std::string name);
    static std::shared_ptr<Model> Decode(const Path& file);

    /// Makes a "type" of the nodes' extras known for the rest of the scene.
    static void RegisterComponent(std::string_view type, ComponentMaker make, Parts part = Parts::Visuals);

    /// The root keeps its pose as its local one. A component that can't be made is left out, with a warning.
    SceneObject& Instantiate(SceneObject* parent = nullptr, Parts parts = Parts::All);

    /// A texture from outside the file, which only the main thread may ask for.
    struct TextureLink {
        std::shared_ptr<Material> User;
        std::string Property;
        std::string Address;
    };

private:
    struct Node {
        int Index = 0;
        int Parent = Gltf::None;
        std::string Name;
        Vector3 Position;
        Quaternion Rotation;
        Vector3 Scale;
        int Layer = 0;
        bool IsActive = true;
    };

    void AddTree(const Gltf::Document& document, int index);
    SceneObject& CreateObjects(SceneObject* parent, ModelNodes& nodes) const;

    std::string m_Name;
    size_t m_NodeCount;
    bool m_HasOneRoot;
    std::vector<Node> m_Nodes; ///< parents first
    std::vector<Step> m_Steps;
    std::vector<TextureLink> m_UnlinkedTextures;
};

} // namespace Drovik::Engine
