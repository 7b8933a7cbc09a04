/*
 * Maps indices to clip addresses and holds the clips from the first user's Load to the last user's
 * Release. Only the first Load starts any loading, so clips have to be registered before it.
 */
#include "game/data/animations/AnimationGroup.h"

namespace Drovik {

std::string AnimationGroup::ClipAddress(std::string_view name) {
    return fmt::format("Assets/Animations/Common/{}.anim", name);
}

void AnimationGroup::RegistrationAnimation(int index, std::string_view name) {
    if (!m_Animations.try_emplace(index, AnimationData{ClipAddress(name), {}}).second)
        throw Error("Animation {} is registered twice", index);
}

Engine::Task<> AnimationGroup::Load() {
    if (m_Users.Add()) {
        for (auto& [index, animation] : m_Animations)
            animation.Handle = Engine::Asset<Engine::AnimationClip>::Load(animation.Path);
    }
    // Later users wait here too, so none goes on while the first user's loads are still running.
    co_await Engine::WaitUntil([this] {
        return std::ranges::all_of(m_Animations, [](const auto& entry) { return entry.second.Handle.IsDone(); });
    });
}

void AnimationGroup::Release() {
    if (!m_Users.Remove())
        return;
    // Only the handles are dropped; the addresses stay, so a later Load can start again.
    for (auto& [index, animation] : m_Animations)
        animation.Handle = {};
}

Engine::SharedClip AnimationGroup::GetAnimationClip(int index) const {
    const auto found = m_Animations.find(index);
    return found == m_Animations.end() ? nullptr : found->second.Handle.Share();
}

} // namespace Drovik
