#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Json.h"
#include "game/data/items/ItemClipGroup.h"

// Reading a clip stalls until it is loaded. It is null if that failed, or its group has no user.
namespace Drovik {

using SharedSound = std::shared_ptr<const Engine::AudioClip>;

struct ItemAnimation {
    std::string AssetPath;
    float StartHitTime = 0, EndHitTime = 0; ///< when a blow can land, in the clip's normalised time
    Engine::Asset<Engine::AnimationClip> AssetHandle;

    std::string Address() const { return "Assets/Animations/" + AssetPath + ".anim"; }
    Engine::SharedClip AnimationClip() const { return AssetHandle.Complete().Share(); }
};

struct ItemSound {
    std::string AssetPath;
    float StartTime = 0; ///< of a reload sound: when it plays, in the animation's normalised time
    Engine::Asset<Engine::AudioClip> AssetHandle;

    std::string Address() const { return "Assets/Sounds/" + AssetPath + ".wav"; }
    SharedSound AudioClip() const { return AssetHandle.Complete().Share(); }
};

class ItemAnimationGroup final : public ItemClipGroup<ItemAnimation> {
public:
    void Load(const Json& group);

    const ItemAnimation* GetAnimationInfo(std::string_view name, size_t index = 0) const { return Find(name, index); }
    Engine::SharedClip GetAnimation(std::string_view name, size_t index = 0) const;

    std::string Name;
};

class ItemSoundGroup final : public ItemClipGroup<ItemSound> {
public:
    void Load(const Json& group);

    const ItemSound* GetSoundInfo(std::string_view name, size_t index = 0) const { return Find(name, index); }
    SharedSound GetSound(std::string_view name, size_t index = 0) const;
};

} // namespace Drovik
