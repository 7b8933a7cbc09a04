#pragma once

#include <algorithm>
#include <ranges>
#include <vector>

/// List helpers. For safe calls see `Guard` and `Engine::Event`, and for component queries `Engine::SceneObject`.
namespace Drovik::F {

/// Returns whether it was added.
template <class T>
bool AddIfNotPresent(std::vector<T>& list, const std::type_identity_t<T>& item) {
    if (std::ranges::find(list, item) != list.end())
        return false;
    list.push_back(item);
    return true;
}

/// -1 if it isn't there.
template <std::ranges::forward_range Sequence>
int IndexOf(const Sequence& sequence, const auto& value) {
    const auto found = std::ranges::find(sequence, value);
    return found == std::end(sequence) ? -1 : static_cast<int>(std::distance(std::begin(sequence), found));
}

} // namespace Drovik::F
