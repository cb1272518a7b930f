#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/scene/Object.h"

namespace ZDCore::Events {

// One event of a static hub (CoreEvents, UIEvents, the gameplay hub): a list of subscribers
// called in subscription order by Invoke.
//
// Subscribers are identified the way the handlers are named, so unsubscribing needs nothing but
// the same names:
//   event.Subscribe(this, &Popup::CoreEvents_SystemBackPressed);     // (target, member function)
//   event.Unsubscribe(this, &Popup::CoreEvents_SystemBackPressed);
//   event.Subscribe(&OnBack);  event.Unsubscribe(&OnBack);            // free function
//   event.Subscribe(owner, [..](..) {..});  event.UnsubscribeAll(owner);  // lambda with an owner
// Subscribing twice adds two entries; Unsubscribe removes the latest matching one.
//
// The list is copy-on-write: Invoke calls the list as it stood when the call began, so handlers
// may subscribe and unsubscribe (themselves or others) while it runs; changes apply from the next
// Invoke. A target that is an engine object (a component) and has been destroyed without
// unsubscribing is skipped, never called. An exception from a handler propagates to the sender
// and the rest of the list is not called. Main thread only.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // `method` may belong to a base class of the target's type.
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    void Subscribe(T* target, void (C::*method)(Args...)) {
        Add(MakeKey(target, method), LifelineOf(target),
            [target, method](Args... args) { (static_cast<C*>(target)->*method)(args...); });
    }
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    bool Unsubscribe(T* target, void (C::*method)(Args...)) {
        return Remove(MakeKey(target, method));
    }

    void Subscribe(void (*function)(Args...)) { Add(MakeKey(nullptr, function), nullptr, function); }
    bool Unsubscribe(void (*function)(Args...)) { return Remove(MakeKey(nullptr, function)); }

    // A lambda or other callable, removed by UnsubscribeAll(owner).
    template <class Owner>
    void Subscribe(Owner* owner, Handler handler) {
        Key key;
        key.target = owner;
        Add(key, LifelineOf(owner), std::move(handler));
    }
    // Removes every subscription whose target or owner is `owner`.
    void UnsubscribeAll(const void* owner) {
        auto list = std::make_shared<List>(*Snapshot());
        std::erase_if(*list, [owner](const Subscriber& s) { return s.key.target == owner; });
        m_list = std::move(list);
    }

    // Calls every subscriber; does nothing without subscribers.
    void Invoke(Args... args) const {
        std::shared_ptr<const List> list = m_list;
        if (!list) return;
        for (const Subscriber& s : *list) {
            if (s.life && !s.life->alive) continue;
            s.handler(args...);
        }
    }

    bool HasSubscribers() const { return m_list && !m_list->empty(); }
    size_t SubscriberCount() const { return m_list ? m_list->size() : 0; }

private:
    struct Key {
        const void* target = nullptr;
        std::type_index type = typeid(void);
        std::array<unsigned char, 16> bytes{};  // the function or member-function pointer
        bool operator==(const Key&) const = default;
    };
    struct Subscriber {
        Key key;
        std::shared_ptr<engine::Lifeline> life;  // set for engine objects
        Handler handler;
    };
    using List = std::vector<Subscriber>;

    template <class F>
    static Key MakeKey(const void* target, F function) {
        static_assert(sizeof(F) <= sizeof(Key::bytes), "function pointer too large for an event key");
        Key key;
        key.target = target;
        key.type = typeid(F);
        std::memcpy(key.bytes.data(), &function, sizeof(F));
        return key;
    }

    template <class T>
    static std::shared_ptr<engine::Lifeline> LifelineOf(T* target) {
        if constexpr (std::is_base_of_v<engine::Object, T>) return target ? target->GetLifeline() : nullptr;
        else return nullptr;
    }

    std::shared_ptr<const List> Snapshot() const {
        static const std::shared_ptr<const List> EMPTY = std::make_shared<const List>();
        return m_list ? m_list : EMPTY;
    }

    void Add(const Key& key, std::shared_ptr<engine::Lifeline> life, Handler handler) {
        auto list = std::make_shared<List>(*Snapshot());
        list->push_back(Subscriber{key, std::move(life), std::move(handler)});
        m_list = std::move(list);
    }

    bool Remove(const Key& key) {
        std::shared_ptr<const List> old = Snapshot();
        for (size_t i = old->size(); i-- > 0;) {
            if (!((*old)[i].key == key)) continue;
            auto list = std::make_shared<List>(*old);
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            m_list = std::move(list);
            return true;
        }
        return false;
    }

    std::shared_ptr<const List> m_list;
};

}  // namespace ZDCore::Events
