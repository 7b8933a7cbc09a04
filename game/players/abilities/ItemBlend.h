#pragma once

#include "engine/animation/AnimationState.h"
#include "game/data/items/ItemInfo.h"

namespace Drovik::Players {

/// A blend of an item's clips of those names at those points; null if the item has none of them.
inline Engine::SharedAnimationState BuildItemBlend(const ItemInfo* item,
                                                   std::initializer_list<std::pair<std::string_view, Vector2>> points) {
    std::vector<Engine::AnimationState::BlendPoint> clips;
    for (const auto& [name, at] : points) {
        if (Engine::SharedClip clip = item ? item->GetAnimation(name) : nullptr)
            clips.emplace_back(std::move(clip), at);
    }
    return clips.empty() ? nullptr : Engine::AnimationState::Blend(clips);
}

} // namespace Drovik::Players
