#pragma once

#include "engine/scene/Scene.h"

namespace Drovik::Engine {

/// The way to keep static state: the value is made on first use and dropped when the scene closes, after the objects
/// and in reverse order of creation. So nothing leaks at exit, and every test begins clean. Main thread only.
template <class T>
class SceneLocal {
public:
    constexpr SceneLocal() = default;
    SceneLocal(const SceneLocal&) = delete;
    SceneLocal& operator=(const SceneLocal&) = delete;

    T* operator->() { return &**this; }
    T& operator*() {
        if (!m_Value) [[unlikely]]
            Create();
        return *m_Value;
    }

    /// The value if it has been made, or null.
    T* Peek() const { return m_Value; }

private:
    void Create() {
        Scene& scene = Scene::Current();
        m_Value = new T();
        scene.m_LocalResets.emplace_back([this] { delete std::exchange(m_Value, nullptr); });
    }

    T* m_Value = nullptr;
};

} // namespace Drovik::Engine
