/*
 * Builds the addresses of a definition's files and holds its model while it has users.
 * SetModelAssetPath has to run before the first AddReference, because that call loads whatever
 * ModelAssetPath names at that moment. Later users share the one handle until the last of them
 * leaves.
 */
#include "game/data/definitions/BaseDefinition.h"

#include "engine/model/Model.h"
#include "game/core/Settings.h"
#include "game/services/AssetLoaderEx.h"
#include "game/services/Utils.h"

namespace Drovik {
namespace {

/// The lowest quality that the catalogues have and that isn't below the player's.
std::string_view GetModelQuality(const std::vector<std::string>& qualities, auto addressOf) {
    constexpr int HighestLevel = 1;
    // With the setting at 0, level 0 is tried and then 1, and a listed name whose file is absent
    // is passed over too. The player's level is the floor, so a lower one is never picked.
    for (int level = Settings::ModelsQuality(); level <= HighestLevel; ++level) {
        const auto name = std::ranges::find(qualities, level, Utils::ModelsQualityNameToIndex);
        if (name != qualities.end() && AssetLoaderEx::IsResourceExists(addressOf(*name)))
            return *name;
    }
    // The address then names a "None Quality" folder, and the caller has to check whether it
    // exists.
    return "None";
}

} // namespace

void BaseDefinition::AddReference() {
    if (m_Users.Add())
        m_AssetHandle = Engine::Asset<Engine::Model>::Load(ModelAssetPath);
}

void BaseDefinition::RemoveReference() {
    if (m_Users.Remove())
        m_AssetHandle = {};
}

Engine::Model* BaseDefinition::GetModelAsset() const {
    return AssetLoaderEx::GetHandleResult(m_AssetHandle);
}

std::string BaseDefinition::AddressIn(std::string_view folder) const {
    return fmt::format("Assets/Models/{}{}/{}.glb", Category, folder, Name);
}

void BaseDefinition::SetModelAssetPath(std::string_view outerFolder, std::string_view innerFolder) {
    const auto addressOf = [&](std::string_view quality) {
        return AddressIn(fmt::format("{}/{} Quality{}", outerFolder, quality, innerFolder));
    };
    ModelAssetPath = Qualities.empty() ? AddressIn(fmt::format("{}{}", outerFolder, innerFolder))
                                       : addressOf(GetModelQuality(Qualities, addressOf));
}

void BaseDefinition::ParseQualities(const Json& entry) {
    Qualities = Read<std::vector<std::string>>(entry, "qualities", {});
}

} // namespace Drovik
