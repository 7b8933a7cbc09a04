/*
 * Reads the named clip lists of an animation or sound group and looks single clips up in them.
 * Load only records paths and times. The clips themselves come with the group's AddReference,
 * which visits the entries present at that moment, so Load has to come first.
 */
#include "game/data/items/ItemGroups.h"

namespace Drovik {
namespace {

/// A list of one needn't be written as an array.
std::span<const Json> Elements(const Json& list) {
    // The span points at the caller's JSON, even for the single value, so that must outlive it.
    return list.is_array() ? std::span(list.get_ref<const Json::array_t&>()) : std::span(&list, 1);
}

ItemAnimation ParseAnimation(const Json& token) {
    if (token.is_string())
        return {.AssetPath = As<std::string>(token)};
    return {.AssetPath = Read<std::string>(token, "path"),
            .StartHitTime = Read(token, "startHitTime", 0.f),
            .EndHitTime = Read(token, "endHitTime", 0.f)};
}

ItemSound ParseSound(std::string_view list, const Json& token) {
    // Only the Reload list may hold objects, and such an object must give its start time; a plain
    // path there starts at 0.
    if (list != "Reload" || token.is_string())
        return {.AssetPath = As<std::string>(token)};
    return {.AssetPath = Read<std::string>(token, "path"), .StartTime = Read<float>(token, "startTime")};
}

} // namespace

void ItemAnimationGroup::Load(const Json& group) {
    for (const auto& [name, list] : ObjectMember(group, "animations").items()) {
        for (const Json& token : Elements(list))
            m_Lists[name].push_back(ParseAnimation(token));
    }
}

Engine::SharedClip ItemAnimationGroup::GetAnimation(std::string_view name, size_t index) const {
    const ItemAnimation* animation = Find(name, index);
    return animation ? animation->AnimationClip() : nullptr;
}

void ItemSoundGroup::Load(const Json& group) {
    for (const auto& [name, list] : group.get_ref<const Json::object_t&>()) {
        for (const Json& token : Elements(list))
            m_Lists[name].push_back(ParseSound(name, token));
    }
}

SharedSound ItemSoundGroup::GetSound(std::string_view name, size_t index) const {
    const ItemSound* sound = Find(name, index);
    return sound ? sound->AudioClip() : nullptr;
}

} // namespace Drovik
