#pragma once

#include "engine/base/Error.h"
#include "engine/base/Ref.h"

#include <algorithm>
#include <functional>
#include <list>
#include <memory>

namespace Drovik::Engine {

/// Calls its subscribers in order, each guarded. A subscriber may subscribe, unsubscribe, raise the event again or
/// destroy it; one that is added during a raise is first called by the next. Main thread only.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(Event&&) = default;
    ~Event() { Clear(); }

    /// Subscribes for as long as the event lives.
    void Subscribe(Handler handler) { Add({}, std::move(handler)); }

    /// Subscribes until `owner` is destroyed or unsubscribes.
    void Subscribe(const Trackable& owner, Handler handler) { Add(owner.GetLifetime(), std::move(handler)); }

    template <std::derived_from<Trackable> Owner, class Base>
    void Subscribe(Owner& owner, void (Base::*method)(Args...)) {
        Add(owner.GetLifetime(), std::bind_front(method, &owner));
    }

    void Unsubscribe(const Trackable& owner) {
        RemoveIf([lifetime = owner.GetLifetime()](const Subscriber& s) { return s.Owner == lifetime; });
    }

    void Clear() {
        RemoveIf([](const Subscriber&) { return true; });
    }

    bool HasSubscribers() const { return m_State && std::ranges::any_of(m_State->Subscribers, &Subscriber::IsLive); }

    void Raise(Args... args) const {
        const std::shared_ptr<State> state = m_State; // a subscriber may destroy the event
        if (!state)
            return;
        ++state->Depth;
        auto subscriber = state->Subscribers.begin();
        for (size_t left = state->Subscribers.size(); left > 0; --left, ++subscriber) {
            if (subscriber->IsLive())
                Guard([&] { subscriber->Call(args...); });
        }
        --state->Depth;
        state->DropDead();
    }

private:
    struct Subscriber {
        Lifetime Owner;
        Handler Call;
        bool Removed = false;

        bool IsLive() const { return !Removed && (!Owner.IsBound() || Owner.IsAlive()); }
    };

    struct State {
        std::list<Subscriber> Subscribers;
        int Depth = 0; ///< raises under way; they need their entries to stay

        void DropDead() {
            if (Depth == 0)
                Subscribers.remove_if([](const Subscriber& s) { return !s.IsLive(); });
        }
    };

    void Add(Lifetime owner, Handler handler) {
        if (!m_State)
            m_State = std::make_shared<State>();
        m_State->DropDead();
        m_State->Subscribers.push_back({owner, std::move(handler)});
    }

    void RemoveIf(auto matches) {
        if (!m_State)
            return;
        for (Subscriber& subscriber : m_State->Subscribers)
            subscriber.Removed |= matches(subscriber);
        m_State->DropDead();
    }

    std::shared_ptr<State> m_State; ///< made by the first subscriber
};

} // namespace Drovik::Engine
