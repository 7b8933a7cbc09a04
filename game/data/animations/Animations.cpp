/*
 * Fills a table of ids and the walk styles from data files and answers look-ups from them. Until
 * Load has read the ids, GetID gives 0 for every name, just as for an unknown one.
 */
#include "game/data/animations/Animations.h"

#include "engine/scene/SceneLocal.h"
#include "game/data/DataFile.h"

namespace Drovik::Animations {
namespace {

Engine::SceneLocal<StringMap<int>> s_IDs;
Engine::SceneLocal<Drovik::WalkStyles> s_WalkStyles;

} // namespace

Engine::Task<> Load() {
    const auto file = co_await LoadDataFile("Assets/Data/Animation IDs.json");
    for (const auto& [name, id] : file->Root.items())
        s_IDs->emplace(name, As<int>(id));
    co_await s_WalkStyles->Load();
}

int GetID(std::string_view name) {
    const auto found = s_IDs->find(name);
    return found == s_IDs->end() ? 0 : found->second;
}

AnimationFlags Params(std::string_view name) {
    constexpr std::string_view UpperBody[]{"ped/idle_chat", "carry/crry_prtial", "ghands/gsign3lh"};
    // Names are compared whole and with case, so "ped/Idle_chat" gets None.
    return std::ranges::count(UpperBody, name) > 0 ? AnimationFlags::UpperBody : AnimationFlags::None;
}

Drovik::WalkStyles& WalkStyles() {
    return *s_WalkStyles;
}

} // namespace Drovik::Animations
