#pragma once

#include "engine/assets/Asset.h"
#include "engine/model/Model.h"

namespace Drovik {
class ObjectDefinition;
}

namespace Drovik::Entities {

/// What the server hangs on a player's bone, in the client's axes.
struct AttachedObjectParams {
    int32_t Index = 0; ///< the slot
    int32_t Model = 0;
    int32_t BoneIndex = 0; ///< the server's number for the bone
    Vector3 Offset;
    Vector3 Rotation; ///< degrees about its own right, then forward, then up axis
    Vector3 Scale{1};
};

/// A model that a player wears. It never collides.
class PlayerAttachedObject final : public Engine::Component {
public:
    /// The model appears when it has loaded. Null, with a warning, if it is no map object.
    static PlayerAttachedObject* Create(const AttachedObjectParams& params, Engine::SceneObject& bone);

    PlayerAttachedObject(int32_t index, int32_t boneIndex, const ObjectDefinition& modelInfo)
        : Index(index), BoneIndex(boneIndex), ModelInfo(modelInfo) {}

    /// Ends the local player's other edit; the editor comes a frame later, if this is still the one to edit.
    Engine::Task<> StartEdit();
    /// Ends the edit without telling the server.
    void StopEdit();

    const int32_t Index;
    const int32_t BoneIndex;
    const ObjectDefinition& ModelInfo;

private:
    void OnCreate() override { LoadModel(); }
    Engine::Task<> LoadModel();

    Engine::Asset<Engine::Model> m_Handle;
};

} // namespace Drovik::Entities
