#pragma once

#include "game/data/items/ItemGroups.h"

namespace Drovik {

class BaseDefinition;

enum class ItemType { None, Weapon };

/// A kind of thing that a character can hold. It lives, unchanged, for the rest of the run.
struct ItemInfo {
    virtual ~ItemInfo() = default;

    /// From the first group that has it; null if none does.
    Engine::SharedClip GetAnimation(std::string_view name, size_t index = 0) const;
    const ItemAnimation* GetAnimationInfo(std::string_view name, size_t index = 0) const;
    SharedSound GetSound(std::string_view name, size_t index = 0) const { return SoundGroup->GetSound(name, index); }
    const ItemSound* GetSoundInfo(std::string_view name, size_t index = 0) const {
        return SoundGroup->GetSoundInfo(name, index);
    }

    std::string ID;
    ItemType Type = ItemType::None;
    std::vector<ItemAnimationGroup*> AnimationGroups;
    ItemSoundGroup* SoundGroup = nullptr;
    BaseDefinition* Model = nullptr; ///< may be null
};

enum class WeaponUseType { Melee, InstantHit, Camera };

struct WeaponInfo final : ItemInfo {
    uint8_t Slot = 0;
    bool UseAmmo = false;
    WeaponUseType WeaponType = WeaponUseType::Melee;
    float ShotDelay = 0; ///< seconds added after each shot
};

} // namespace Drovik
