#pragma once

#include "engine/assets/Asset.h"
#include "engine/base/Json.h"
#include "game/data/SharedUse.h"

#include <vector>

namespace Drovik {

namespace Engine {
class Model;
}

/// What a model id stands for. The database owns the definitions and never changes or drops one, so a plain pointer
/// holds for the rest of the run.
class BaseDefinition {
public:
    virtual ~BaseDefinition() = default;

    /// The first user starts the model's load, and the last releases it.
    void AddReference();
    void RemoveReference();
    /// Stalls until the model is loaded. Null if that failed, or nobody holds a reference.
    Engine::Model* GetModelAsset() const;

    int ID = 0;
    std::string Name;
    std::string Category;
    std::string TexturesPath;
    std::string CollisionPath;
    bool HasCollision = false;
    std::string ModelAssetPath;
    std::string CollisionAssetPath;
    std::vector<std::string> Qualities; ///< the quality folders that have the model

protected:
    /// The address of the file `Name` in that folder below the category's. The folder is empty or begins with a slash.
    std::string AddressIn(std::string_view folder) const;
    /// Sets `ModelAssetPath`, with the quality's folder, if the model has qualities, between the two.
    void SetModelAssetPath(std::string_view outerFolder, std::string_view innerFolder = {});
    void ParseQualities(const Json& entry);

private:
    SharedUse m_Users;
    Engine::Asset<Engine::Model> m_AssetHandle;
};

} // namespace Drovik
