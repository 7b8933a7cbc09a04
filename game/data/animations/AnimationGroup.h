#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Asset.h"
#include "game/data/SharedUse.h"

#include <map>

namespace Drovik {

/// Clips by index, loaded while the group has users.
class AnimationGroup : public Engine::TaskOwner {
public:
    /// "ped/walk" gives "Assets/Animations/Common/ped/walk.anim".
    static std::string ClipAddress(std::string_view name);

    /// Throws if the index is taken.
    void RegistrationAnimation(int index, std::string_view name);

    /// Adds a user at once, and completes when the clips' loads have ended.
    Engine::Task<> Load();
    void Release();

    /// Null if the index isn't registered, or its clip isn't loaded.
    Engine::SharedClip GetAnimationClip(int index) const;

private:
    struct AnimationData {
        std::string Path;
        Engine::Asset<Engine::AnimationClip> Handle;
    };

    std::map<int, AnimationData> m_Animations;
    SharedUse m_Users;
};

} // namespace Drovik
