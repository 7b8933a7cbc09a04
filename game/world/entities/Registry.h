#pragma once

#include "engine/scene/SceneObject.h"

#include <map>

namespace Drovik::Entities {

/// Components by the server's id, each on an object of its own below one parent.
template <class T>
class Registry {
public:
    void Initialize(std::string parentName, Engine::SceneObject* above = nullptr) {
        m_MainParent = Engine::SceneObject::Create(std::move(parentName), above);
    }

    /// Null for an unknown id.
    T* Get(int id) const {
        const auto found = m_Items.find(id);
        return found == m_Items.end() ? nullptr : found->second.Get();
    }

    /// A new object, named after the kind and the id.
    Engine::SceneObject& CreateObject(std::string_view kind, int id) {
        return Engine::SceneObject::Create(fmt::format("{} {}", kind, id), &*m_MainParent);
    }

    void Add(int id, T& item) { m_Items[id] = item; }

    /// Destroys its object.
    void Remove(int id) {
        if (T* item = Get(id))
            item->Object().Destroy();
        m_Items.erase(id);
    }

    const std::map<int, Engine::Ref<T>>& Items() const { return m_Items; }

private:
    Engine::Ref<Engine::SceneObject> m_MainParent;
    std::map<int, Engine::Ref<T>> m_Items;
};

} // namespace Drovik::Entities
