#pragma once

#include <compare>

namespace Drovik {

class WorldItem;

/// The parts that wait to be loaded: all collision before any model, and nearer layers first. Main thread only.
namespace LoadQueue {

struct Entry {
    int Part;
    int Layer;
    WorldItem* Item; ///< takes itself out when it is deleted

    auto operator<=>(const Entry&) const = default;
};

void Add(const Entry& entry);
void Remove(const Entry& entry);
bool IsEmpty();
/// Begins the first loads, `count` at the most.
void StartLoadingItems(int count);

} // namespace LoadQueue
} // namespace Drovik
