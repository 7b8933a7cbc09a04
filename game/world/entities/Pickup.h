#pragma once

#include "engine/assets/Asset.h"
#include "engine/model/Model.h"
#include "engine/physics/Collider.h"

namespace Drovik {
class BaseDefinition;
}

namespace Drovik::Entities {

/// A spinning model that tells the server whenever the local player walks into it. Only the server removes it.
class Pickup final : public Engine::Component {
public:
    /// If the model fails to load, it can be neither seen nor picked up.
    Engine::Task<> Setup(int32_t id, const BaseDefinition* modelInfo);

private:
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other);

    int32_t m_ID = 0;
    Engine::Asset<Engine::Model> m_AssetHandle;
};

} // namespace Drovik::Entities
