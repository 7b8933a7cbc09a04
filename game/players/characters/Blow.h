#pragma once

#include "engine/animation/AnimationState.h"
#include "game/data/items/ItemGroups.h"

namespace Drovik::Players {

/// A punch, swing or rifle-butt blow under way: what the hit boxes and the victim need to know of it.
struct Blow {
    enum class Kind { Standing, OnMove, ButtKick };

    /// Within its hit window, and only once.
    bool CanLand() const {
        return !HasBeenHit && State->IsPlaying() && State->NormalizedTime() >= AnimationInfo->StartHitTime &&
               State->NormalizedTime() <= AnimationInfo->EndHitTime;
    }

    Kind Type = Kind::Standing;
    size_t AnimationIndex = 0; ///< the step of a standing combo
    Engine::SharedAnimationState State;
    const ItemAnimation* AnimationInfo = nullptr;
    bool HasBeenHit = false;
};

} // namespace Drovik::Players
