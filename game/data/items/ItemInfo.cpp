/*
 * Searches an item's animation groups in order, so an earlier group overrides a later one.
 */
#include "game/data/items/ItemInfo.h"

namespace Drovik {

Engine::SharedClip ItemInfo::GetAnimation(std::string_view name, size_t index) const {
    for (const ItemAnimationGroup* group : AnimationGroups) {
        // A group whose clip comes out null is passed over here, whereas GetAnimationInfo stops at
        // the entry itself.
        if (Engine::SharedClip clip = group->GetAnimation(name, index))
            return clip;
    }
    return nullptr;
}

const ItemAnimation* ItemInfo::GetAnimationInfo(std::string_view name, size_t index) const {
    for (const ItemAnimationGroup* group : AnimationGroups) {
        if (const ItemAnimation* animation = group->GetAnimationInfo(name, index))
            return animation;
    }
    return nullptr;
}

} // namespace Drovik
