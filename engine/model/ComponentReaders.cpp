/*
 * Turns the extras of glTF nodes into steps that add components to an instance. Each reader works
 * in two stages: it parses fields and fetches shared resources while the model is decoded, then
 * returns a closure that runs for each instance made. `ReadComponents` puts renderers first and
 * the other steps in the order of `Readers`, whatever order the file has them in, so that a step
 * can look for components on other nodes. Types that aren't in `Readers` are taken to be the
 * game's and are looked up by name only when their step runs.
 */
#include "engine/model/ComponentReaders.h"

#include "engine/math/MathJson.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/Fade.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneLocal.h"

namespace Drovik::Engine {
namespace {

using Parts = Model::Parts;
using Adder = decltype(Model::Step::Run);

struct GameComponent {
    Model::ComponentMaker Make;
    Model::Parts Part;
};

// Filled by `RegisterComponent` and read when a step runs, so a type may be registered after the
// model is decoded, but before it is instantiated.
SceneLocal<StringMap<GameComponent>> s_GameComponents;

/// What a reader has to go on, while the model is decoded.
struct Source {
    // These references are good only until the reader returns; `Resources` is a local of the
    // `Model` constructor. A step must capture copies of what it needs.
    const Json& Fields;
    const Gltf::Node& Node;
    ModelResources& Resources;
};

Adder ReadRenderer(const Gltf::Node& node, ModelResources& resources) {
    const std::shared_ptr<Mesh> mesh = resources.MeshOf(node);
    const MaterialList materials = resources.MaterialsOf(node);
    const bool castsShadows = Read(node.Extras, "castShadows", true);
    if (node.Skin == Gltf::None) {
        return
            [=](SceneObject& object, auto&) { object.Add<MeshRenderer>(mesh, materials).CastsShadows = castsShadows; };
    }
    // Joints are kept as node indices, because the bones are different objects in each instance.
    // `Find` gives null for a joint outside the scene, which still takes its place in `Bones`, so
    // the later ones keep their positions.
    return [=, joints = resources.Source.Skins[node.Skin].Joints](SceneObject& object, const ModelNodes& nodes) {
        auto& renderer = object.Add<SkinnedMeshRenderer>(mesh, materials);
        renderer.CastsShadows = castsShadows;
        for (const int joint : joints)
            renderer.Bones.emplace_back(nodes.Find(joint));
    };
}

// `measures` are the arguments of `Add<Shape>`, in its order. The callers have read them from the
// fields already, and the trigger flag is read in the capture, so nothing is parsed when an
// instance is made.
template <class Shape, class... Measures>
Adder ColliderAdder(const Source& source, Measures... measures) {
    return [=, isTrigger = Read(source.Fields, "trigger", false)](SceneObject& object, auto&) {
        object.Add<Shape>(measures...).SetTrigger(isTrigger);
    };
}

Vector3 CenterOf(const Source& source) {
    return Read(source.Fields, "center", Vector3(0));
}

Adder ReadBox(const Source& source) {
    return ColliderAdder<BoxCollider>(source, Read(source.Fields, "size", Vector3(1)), CenterOf(source));
}

Adder ReadSphere(const Source& source) {
    return ColliderAdder<SphereCollider>(source, Read(source.Fields, "radius", 0.5f), CenterOf(source));
}

Adder ReadCapsule(const Source& source) {
    const Json& fields = source.Fields;
    return ColliderAdder<CapsuleCollider>(source, Read(fields, "radius", 0.5f), Read(fields, "height", 2.f),
                                          CenterOf(source), Read(fields, "axis", 1));
}

Adder ReadMeshCollider(const Source& source) {
    // The node's own mesh unless the fields name another, so a shape can collide with a different
    // mesh than the one it draws.
    const int mesh = Read(source.Fields, "mesh", source.Node.Mesh);
    return ColliderAdder<MeshCollider>(source,
                                       source.Resources.CollisionOf(mesh, Read(source.Fields, "convex", false)));
}

Adder ReadBody(const Source& source) {
    const Json& fields = source.Fields;
    return [mass = Read(fields, "mass", 1.f), drag = Read(fields, "drag", 0.f),
            angularDrag = Read(fields, "angularDrag", 0.05f),
            isKinematic = Read(fields, "kinematic", false)](SceneObject& object, auto&) {
        // A second "Rigidbody" entry on a node sets the same body again instead of adding another.
        auto& body = object.GetOrAdd<Rigidbody>();
        body.SetMass(mass);
        body.SetDrag(drag);
        body.SetAngularDrag(angularDrag);
        body.SetKinematic(isKinematic);
    };
}

Adder ReadHinge(const Source& source) {
    const Json& fields = source.Fields;
    HingeJoint::Settings settings{.Anchor = Read(fields, "anchor", Vector3(0)),
                                  .Axis = Read(fields, "axis", Math::Right)};
    // Both stay empty if their member is absent, and are handed to the joint all the same. Within
    // a member that is present, the values read without a default are the ones a file has to give.
    std::optional<HingeJoint::Spring> spring;
    std::optional<HingeJoint::Motor> motor;
    if (const Json* json = FindMember(fields, "limits"))
        settings.Limits = {Read<float>(*json, "min"), Read<float>(*json, "max")};
    if (const Json* json = FindMember(fields, "spring"))
        spring = {Read<float>(*json, "strength"), Read(*json, "damper", 0.f), Read(*json, "targetAngle", 0.f)};
    if (const Json* json = FindMember(fields, "motor"))
        motor = {Read<float>(*json, "targetVelocity"), Read<float>(*json, "force"), Read(*json, "freeSpin", false)};

    return [=](SceneObject& object, auto&) {
        auto& hinge = object.Add<HingeJoint>(settings);
        hinge.SetSpring(spring);
        hinge.SetMotor(motor);
    };
}

Adder ReadLight(const Source& source) {
    const Json& fields = source.Fields;
    const auto kind = Read<std::string>(fields, "kind", "point");
    // Checked here and not in the step, so that a wrong kind stops the decoding of the whole
    // model, where an error in a step only costs an instance that component.
    if (kind != "point" && kind != "spot")
        throw Error("Unknown kind of light \"{}\"", kind);
    return [isSpot = kind == "spot", tint = Read(fields, "color", Color(1)), intensity = Read(fields, "intensity", 1.f),
            range = Read(fields, "range", 10.f), spotAngle = Read(fields, "spotAngle", 30.f),
            enabled = Read(fields, "enabled", true)](SceneObject& object, auto&) {
        auto& light = object.Add<Light>(isSpot ? LightKind::Spot : LightKind::Point);
        light.Tint = tint;
        light.Intensity = intensity;
        light.Range = range;
        light.SpotAngle = spotAngle;
        light.SetEnabled(enabled);
    };
}

Adder ReadFade(const Source& source) {
    return [delay = Read(source.Fields, "delay", 0.f), seconds = Read(source.Fields, "seconds", 1.f),
            growth = Read(source.Fields, "growth", 1.f)](SceneObject& object, auto&) {
        object.Add<Fade>(delay, seconds, growth);
    };
}

Adder ReadLodGroup(const Source& source) {
    // Screen heights with node indices; the renderers themselves differ in each instance and are
    // looked up in the step.
    std::vector<std::pair<float, std::vector<int>>> plan;
    for (const Json& level : ArrayMember(source.Fields, "levels")) {
        plan.emplace_back().first = Read<float>(level, "screenHeight");
        std::ranges::transform(ArrayMember(level, "nodes"), std::back_inserter(plan.back().second), As<int>);
    }
    return [plan](SceneObject& object, const ModelNodes& nodes) {
        std::vector<LodGroup::Level> levels;
        for (const auto& [screenHeight, members] : plan) {
            levels.push_back({screenHeight});
            for (const int member : members) {
                // Takes in the renderers below the member too, so one index can stand for a whole
                // subtree. They exist by now because renderer steps come first. `At` throws for a
                // missing node before the group is added, so no half-filled group is left behind.
                for (MeshRenderer* renderer : nodes.At(member).GetAllInChildren<MeshRenderer>(SceneObject::Among::All))
                    levels.back().Renderers.emplace_back(renderer);
            }
        }
        auto& group = object.Add<LodGroup>();
        group.SetLevels(std::move(levels));
        group.Measure();
    };
}

// The part a game type belongs to is known only from its registration, so its row in `Readers`
// says `All` and the choice is made in the step. The fields are copied, as the maker reads them
// for each instance.
Adder ReadGameComponent(const Source& source) {
    return [type = Read<std::string>(source.Fields, "type"), fields = source.Fields](SceneObject& object,
                                                                                     const ModelNodes& nodes) {
        const auto maker = s_GameComponents->find(type);
        if (maker == s_GameComponents->end())
            throw Error("Unknown component \"{}\"", type);
        if (nodes.Wanted == Parts::All || nodes.Wanted == maker->second.Part)
            maker->second.Make(object, fields, nodes);
    };
}

struct Reader {
    std::string_view Type;
    Parts Part;
    Adder (*Read)(const Source&);
};

/// In the order in which they are added. The last takes every other type.
constexpr Reader Readers[]{
    {"Rigidbody", Parts::All, ReadBody},
    {"BoxCollider", Parts::Collision, ReadBox},
    {"SphereCollider", Parts::Collision, ReadSphere},
    {"CapsuleCollider", Parts::Collision, ReadCapsule},
    {"MeshCollider", Parts::Collision, ReadMeshCollider},
    {"HingeJoint", Parts::All, ReadHinge},
    {"Light", Parts::Visuals, ReadLight},
    {"LodGroup", Parts::Visuals, ReadLodGroup},
    {"Fade", Parts::Visuals, ReadFade},
    {"", Parts::All, ReadGameComponent},
};

// The search leaves out the last row, and a miss returns the end of the searched range, which is
// that row: "Light" gives 6, an unlisted "Door" gives 9. The game's row must therefore stay last.
size_t FindReader(std::string_view type) {
    return std::ranges::find(Readers, std::end(Readers) - 1, type, &Reader::Type) - Readers;
}

} // namespace

// Registering a type again replaces its maker and part.
void Model::RegisterComponent(std::string_view type, ComponentMaker make, Parts part) {
    (*s_GameComponents)[std::string(type)] = {make, part};
}

std::vector<Model::Step> ReadComponents(ModelResources& resources, std::span<const int> nodes) {
    std::vector<Model::Step> steps;
    // One list for each row of `Readers`, by the same index.
    std::array<std::vector<Model::Step>, std::size(Readers)> byReader;
    for (const int index : nodes) {
        const Gltf::Node& node = resources.Source.Nodes[index];
        // "visible": false leaves out only the renderer; a MeshCollider on the node can still use
        // its mesh.
        if (node.Mesh != Gltf::None && Read(node.Extras, "visible", true))
            steps.push_back({index, Parts::Visuals, ReadRenderer(node, resources)});
        if (!FindMember(node.Extras, "components"))
            continue;
        for (const Json& fields : ArrayMember(node.Extras, "components")) {
            const size_t reader = FindReader(Read<std::string>(fields, "type"));
            byReader[reader].push_back({index, Readers[reader].Part, Readers[reader].Read({fields, node, resources})});
        }
    }
    // Joins the lists in table order, each still in the order of `nodes`. If node 1 has a LodGroup
    // and a BoxCollider and node 2 a Rigidbody, the body of 2 comes first, then the box of 1, then
    // its group.
    for (std::vector<Model::Step>& group : byReader)
        std::ranges::move(group, std::back_inserter(steps));
    return steps;
}

} // namespace Drovik::Engine
