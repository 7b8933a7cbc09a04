/*
 * Keeps the waiting parts in an ordered set, whose first entry is the next to load.
 */
#include "game/world/stream/LoadQueue.h"

#include "engine/scene/SceneLocal.h"
#include "game/world/stream/WorldItem.h"

#include <set>

namespace Drovik::LoadQueue {
namespace {

Engine::SceneLocal<std::set<Entry>> s_Entries;

} // namespace

void Add(const Entry& entry) {
    s_Entries->insert(entry);
}

void Remove(const Entry& entry) {
    s_Entries->erase(entry);
}

bool IsEmpty() {
    return s_Entries->empty();
}

void StartLoadingItems(int count) {
    for (; count > 0 && !IsEmpty(); --count) {
        // A copy, since `StartLoading` erases this entry from the set. That erasure is also what
        // moves the loop on to the next part.
        const Entry first = *s_Entries->begin();
        first.Item->StartLoading(first.Part);
    }
}

} // namespace Drovik::LoadQueue
