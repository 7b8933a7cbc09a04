#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace Drovik::Engine {

/// Tells whether one `Trackable` still exists. Main thread only.
class Lifetime {
public:
    Lifetime() = default;

    bool IsAlive() const { return m_Cell && *m_Cell == m_Generation; }
    /// False for a default-constructed one, which never belonged to anything.
    bool IsBound() const { return m_Cell != nullptr; }
    bool operator==(const Lifetime&) const = default;

private:
    friend class Trackable;

    uint64_t* m_Cell = nullptr; ///< counts the owners it has had; cells are reused but never freed
    uint64_t m_Generation = 0;
};

/// Base of whatever can be held by a `Ref` or own an event subscription. Main thread only.
class Trackable {
public:
    Trackable();
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;

    Lifetime GetLifetime() const { return m_Lifetime; }

protected:
    ~Trackable() { Expire(); }

    /// Makes every reference read as null, ahead of the destructor.
    void Expire();

private:
    Lifetime m_Lifetime;
};

[[noreturn]] void ThrowDeadReference();

/// A non-owning handle that tests false once its target is destroyed, and throws when used then.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <std::derived_from<T> U>
        requires std::derived_from<U, Trackable>
    Ref(U* target) : m_Target(target), m_Lifetime(target ? target->GetLifetime() : Lifetime{}) {}

    template <std::derived_from<T> U>
        requires std::derived_from<U, Trackable>
    Ref(U& target) : Ref(&target) {}

    template <class U>
        requires(!std::same_as<T, U> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : m_Target(other.Get()), m_Lifetime(other.GetLifetime()) {}

    /// For an interface or a member, which lives as long as `owner`.
    Ref(T& target, const Trackable& owner) : m_Target(&target), m_Lifetime(owner.GetLifetime()) {}

    /// The target, or null. Don't keep it beyond the frame.
    T* Get() const { return m_Lifetime.IsAlive() ? m_Target : nullptr; }
    explicit operator bool() const { return m_Lifetime.IsAlive(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!m_Lifetime.IsAlive()) [[unlikely]]
            ThrowDeadReference();
        return *m_Target;
    }

    Lifetime GetLifetime() const { return m_Lifetime; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }

private:
    T* m_Target = nullptr;
    Lifetime m_Lifetime;
};

} // namespace Drovik::Engine
