/*
 * Loads the model and walk style that a definition names, and can later dress an existing ped in
 * that model. `ApplyTo` makes a short-lived instance of the model as a pattern, pairs its bones
 * with the ped's by name, then copies mesh, materials and proportions across. The lookups that can
 * throw come before the first write to the ped.
 */
#include "game/world/entities/ActorLook.h"

#include "engine/model/Model.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/data/animations/WalkStyles.h"
#include "game/data/definitions/Definitions.h"
#include "game/data/models/PedModelData.h"

namespace Drovik::Entities {
namespace {

using Engine::SceneObject;
using Bones = std::vector<Engine::Ref<SceneObject>>;

template <class T>
T& Require(const SceneObject& ped) {
    T* component = ped.GetInChildren<T>(SceneObject::Among::All);
    if (!component)
        throw Error("The model {} has no {}", ped.Name(), TypeName(typeid(T)));
    return *component;
}

Bones BonesOf(const SceneObject& ped) {
    Bones bones;
    for (const PedBoneData& bone : Require<PedModelData>(ped).Bones)
        bones.push_back(bone.Transform);
    return bones;
}

/// For each of `wanted`, the one of `available` that has its name.
Bones Namesakes(const Bones& wanted, const Bones& available) {
    // The result runs parallel to `wanted`, which callers rely on when they use one index for both
    // lists.
    Bones found;
    for (const auto& bone : wanted) {
        const auto match = std::ranges::find(available, bone->Name(), [](const auto& other) { return other->Name(); });
        if (match == available.end())
            throw Error("The current model has no bone {}", bone->Name());
        found.push_back(*match);
    }
    return found;
}

} // namespace

Engine::Task<ActorLook> ActorLook::Load(const PedDefinition* definition) {
    // The style's deleter is `Release`, so the last copy of this look gives the use back instead
    // of deleting the style.
    const ActorLook look{definition, Engine::Asset<Engine::Model>::Load(definition->ModelAssetPath),
                         std::shared_ptr<WalkStyle>(definition->WalkStyle, std::mem_fn(&WalkStyle::Release))};
    co_await look.Style->Load();
    co_await look.Model;
    co_return look;
}

void ActorLook::ApplyTo(SceneObject& ped) const {
    SceneObject& pattern = Model->Instantiate(nullptr, Engine::Model::Parts::Visuals);
    pattern.SetActive(false);
    // Asked for this early so that the pattern also goes if a lookup below throws. Its bones stay
    // readable until this function ends.
    pattern.Destroy(); // at the end of the frame

    auto& skin = Require<Engine::SkinnedMeshRenderer>(ped);
    const auto& newSkin = Require<Engine::SkinnedMeshRenderer>(pattern);
    const Bones bones = BonesOf(ped), newBones = BonesOf(pattern);
    const Bones resized = Namesakes(newBones, bones);
    // A skinned mesh refers to its bones by index, so the ped's bones must be listed in the new
    // skin's order.
    skin.Bones = Namesakes(newSkin.Bones, bones);

    skin.SetMesh(newSkin.SharedMesh());
    skin.SetMaterials(newSkin.Materials());
    // Rotations are left alone, so the ped keeps its pose.
    for (size_t i = 0; i < resized.size(); ++i) {
        resized[i]->SetLocalPosition(newBones[i]->LocalPosition());
        resized[i]->SetLocalScale(newBones[i]->LocalScale());
    }
}

} // namespace Drovik::Entities
