#pragma once

#include "engine/scene/SceneObject.h"
#include "game/players/Bone.h"

namespace Drovik {

struct PedBoneData {
    Bone Type = Bone::Root;
    Engine::Ref<Engine::SceneObject> Transform;
};

/// On a ped's model: which of its objects is which bone.
class PedModelData final : public Engine::Component {
public:
    std::vector<PedBoneData> Bones;
};

} // namespace Drovik
