#pragma once

#include "engine/base/Log.h"
#include "game/services/F.h"

#include <fmt/format.h>

#include <functional>
#include <unordered_map>
#include <vector>

namespace Drovik {

/// A cache of objects that load asynchronously, which makes the requests for a key that is being loaded wait for that
/// one load. Main thread only.
template <class TKey, class TValue, class Hash = std::hash<TKey>, class KeyEqual = std::equal_to<TKey>>
class AsyncLoader {
public:
    using Callback = std::function<void(const TValue&)>;

    AsyncLoader() = default;
    explicit AsyncLoader(KeyEqual equal, Hash hash = {}) : m_Loaded(0, hash, equal), m_Loading(0, hash, equal) {}

    int GetNumObjectsLoaded() const { return static_cast<int>(m_Loaded.size()); }
    int GetNumObjectsLoading() const { return static_cast<int>(m_Loading.size()); }

    bool IsObjectLoaded(const TKey& key) const { return m_Loaded.contains(key); }

    /// Throws for a key that isn't loaded.
    const TValue& GetLoadedObject(const TKey& key) const {
        const auto found = m_Loaded.find(key);
        if (found == m_Loaded.end())
            throw Error("No object is loaded for {}", key);
        return found->second;
    }

    /// Calls `onFinish` at once if the key is loaded.
    bool CheckIsObjectLoaded(const TKey& key, const Callback& onFinish) {
        const auto found = m_Loaded.find(key);
        if (found == m_Loaded.end())
            return false;
        F::RunExceptionSafe([&] { onFinish(found->second); });
        return true;
    }

    /// Has `onFinish` wait if the key is being loaded.
    bool CheckIsObjectLoading(const TKey& key, Callback onFinish) {
        const auto found = m_Loading.find(key);
        if (found == m_Loading.end())
            return false;
        found->second.push_back(std::move(onFinish));
        return true;
    }

    /// True when the caller is to load the key now and report it with `OnObjectFinishedLoading`.
    bool TryLoadObject(const TKey& key, Callback onFinish) {
        if (CheckIsObjectLoaded(key, onFinish) || CheckIsObjectLoading(key, onFinish))
            return false;
        m_Loading[key].push_back(std::move(onFinish));
        return true;
    }

    /// Ends a load that `TryLoadObject` began; everybody waiting gets `obj`, also after a failure. Throws, changing
    /// nothing, for a key that isn't being loaded.
    void OnObjectFinishedLoading(const TKey& key, const TValue& obj, bool bSuccess) {
        const auto loading = m_Loading.find(key);
        if (loading == m_Loading.end())
            throw Error("No object is being loaded for {}", key);
        const std::vector<Callback> waiting = std::move(loading->second);
        m_Loading.erase(loading);
        if (bSuccess && !m_Loaded.try_emplace(key, obj).second)
            Log::Error("Redundant load of object ({}): {}", TypeName(typeid(TValue)), key);
        for (const Callback& callback : waiting)
            F::RunExceptionSafe([&] { callback(obj); });
    }

    /// Replaces what is loaded for the key, and leaves those who wait for it waiting.
    void AddToLoadedObjects(const TKey& key, TValue obj) { m_Loaded.insert_or_assign(key, std::move(obj)); }

private:
    std::unordered_map<TKey, TValue, Hash, KeyEqual> m_Loaded;
    std::unordered_map<TKey, std::vector<Callback>, Hash, KeyEqual> m_Loading;
};

} // namespace Drovik
