#pragma once

#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "game/data/animations/AnimationGroup.h"

namespace Drovik {

enum class MovingAnimation { Idle, Walk, Run, Sprint };

/// How a character stands, walks, runs and sprints.
class WalkStyle final : public AnimationGroup {
public:
    Engine::SharedClip GetAnimationClip(MovingAnimation animation) const {
        return AnimationGroup::GetAnimationClip(static_cast<int>(animation));
    }
};

class WalkStyles final : public Engine::TaskOwner {
public:
    Engine::Task<> Load();
    void ParseStyle(const std::string& name, const Json& style);
    /// Throws for an unknown name.
    WalkStyle& GetStyle(std::string_view name);

private:
    StringMap<WalkStyle> m_Styles;
};

} // namespace Drovik
