#pragma once

#include "engine/base/Text.h"
#include "game/data/SharedUse.h"

#include <span>
#include <vector>

namespace Drovik {

/// Named lists of clips that several items share, loaded while somebody holds such an item. An `Entry` has an
/// `AssetHandle` and the `Address()` to load it from.
template <class Entry>
class ItemClipGroup {
public:
    void AddReference() {
        if (m_Users.Add())
            ForEachEntry([](Entry& entry) { entry.AssetHandle = entry.AssetHandle.Load(entry.Address()); });
    }

    void RemoveReference() {
        if (m_Users.Remove())
            ForEachEntry([](Entry& entry) { entry.AssetHandle = {}; });
    }

    /// Empty if the group has no such list.
    std::span<const Entry> List(std::string_view name) const {
        const auto found = m_Lists.find(name);
        return found == m_Lists.end() ? std::span<const Entry>() : found->second;
    }

protected:
    const Entry* Find(std::string_view name, size_t index) const {
        const std::span<const Entry> list = List(name);
        return index < list.size() ? &list[index] : nullptr;
    }

    StringMap<std::vector<Entry>> m_Lists;

private:
    void ForEachEntry(auto visit) {
        for (auto& [name, list] : m_Lists)
            std::ranges::for_each(list, visit);
    }

    SharedUse m_Users;
};

} // namespace Drovik
