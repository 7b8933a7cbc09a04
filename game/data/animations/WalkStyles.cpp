/*
 * Builds the walk styles from a JSON table. Load gives each entry to ParseStyle, which only
 * registers clip addresses; the clips themselves load when a style gets its first user.
 */
#include "game/data/animations/WalkStyles.h"

#include "game/data/DataFile.h"

namespace Drovik {

Engine::Task<> WalkStyles::Load() {
    const auto file = co_await LoadDataFile("Assets/Data/WalkStyles.json");
    for (const auto& [name, style] : file->Root.items())
        ParseStyle(name, style);
}

void WalkStyles::ParseStyle(const std::string& name, const Json& style) {
    // The order must match MovingAnimation, because the position becomes the clip's index: "Run"
    // is at 2, as is MovingAnimation::Run.
    constexpr std::array<std::string_view, 4> Movements{"Idle", "Walk", "Run", "Sprint"};
    if (!style.is_object())
        throw Error("The walk style \"{}\" is not a JSON object", name);
    WalkStyle& walkStyle = m_Styles[name];
    for (const auto& [key, value] : style.items()) {
        // The value is read as a string before the key is looked at, even though unknown keys are
        // then ignored.
        const auto clip = As<std::string>(value);
        if (const auto movement = std::ranges::find(Movements, key); movement != Movements.end())
            walkStyle.RegistrationAnimation(static_cast<int>(movement - Movements.begin()), clip);
    }
}

WalkStyle& WalkStyles::GetStyle(std::string_view name) {
    const auto found = m_Styles.find(name);
    if (found == m_Styles.end())
        throw Error("Unknown walk style: {}", name);
    return found->second;
}

} // namespace Drovik
