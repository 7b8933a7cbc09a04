/*
 * Hangs a map object's model on a bone. `Create` poses an empty child of the bone and adds the
 * component to it, which starts the loading of the model.
 */
#include "game/world/entities/PlayerAttachedObject.h"

#include "engine/base/Log.h"
#include "game/data/definitions/DefinitionDatabase.h"
#include "game/services/ModelUtils.h"

namespace Drovik::Entities {

PlayerAttachedObject* PlayerAttachedObject::Create(const AttachedObjectParams& params, Engine::SceneObject& bone) {
    const auto* definition = DefinitionDatabase::Get<ObjectDefinition>(params.Model);
    if (!definition) {
        Log::Warning("Failed to create an object attached to the player: model {} was not found", params.Model);
        return nullptr;
    }

    const Vector3& angles = params.Rotation;
    Engine::SceneObject& object = Engine::SceneObject::Create("Attached Object", &bone);
    // The order of the factors matters, as rotations don't commute. With x at 90 degrees, the z
    // angle turns about the forward axis as x has already tilted it.
    object.SetLocalPose(params.Offset, Math::AngleAxis(angles.x, Math::Right) *
                                           Math::AngleAxis(angles.z, Math::Forward) *
                                           Math::AngleAxis(angles.y, Math::Up));
    object.SetLocalScale(params.Scale);
    // The component keeps a reference to the definition, which must therefore outlive it.
    return &object.Add<PlayerAttachedObject>(params.Index, params.BoneIndex, *definition);
}

Engine::Task<> PlayerAttachedObject::LoadModel() {
    m_Handle = co_await Engine::Asset<Engine::Model>::Load(ModelInfo.ModelAssetPath);
    // After a failed load the object remains on the bone, without a model.
    if (m_Handle)
        Utils::SetupModelInstance(m_Handle->Instantiate(&Object(), Engine::Model::Parts::Visuals),
                                  static_cast<int>(ModelInfo.Flags));
}

} // namespace Drovik::Entities
