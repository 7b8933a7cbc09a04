#pragma once

#include "engine/base/Error.h"

#include <algorithm>
#include <ranges>
#include <vector>

/// Safe calls and list helpers. See also `Guard`, `Engine::Event`, and for component queries `Engine::SceneObject`.
namespace Drovik::F {

/// Runs the callback and logs its exception, which goes no further, not even when logging it fails. Returns whether
/// it ran through.
template <class Callback>
bool RunExceptionSafe(Callback&& callback, std::source_location where = std::source_location::current()) {
    try {
        std::forward<Callback>(callback)();
        return true;
    } catch (...) {
        try {
            LogException(std::current_exception(), where);
        } catch (...) {
            // Out of memory, or a listener that broke: the failure has nowhere left to go.
        }
        return false;
    }
}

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
