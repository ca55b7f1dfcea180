// Static multicast events: Event<void(Args...)> with Add/Remove by (object, member function).
// Raise calls handlers in subscription order, synchronously. Handlers added during a raise are
// first called by the next raise; handlers removed during a raise are not called any more.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <vector>

#include "platform/core/Object.h"

namespace cw {

template <class Sig>
class Event;

template <class... Args>
class Event<void(Args...)> {
public:
    template <class C>
    void Add(C* obj, void (C::*handler)(Args...)) {
        Entry e{obj, std::type_index(typeid(C)), KeyOf(handler), {}, false, {}};
        e.call = [obj, handler](Args... a) { (obj->*handler)(a...); };
        if constexpr (std::is_base_of_v<Object, C>) e.alive = obj->Cell();
        entries_.push_back(std::move(e));
    }

    template <class C>
    void Remove(C* obj, void (C::*handler)(Args...)) {
        const auto key = KeyOf(handler);
        const std::type_index type(typeid(C));
        for (auto& e : entries_)
            if (!e.removed && e.obj == obj && e.type == type && e.key == key) {
                e.removed = true;
                break;
            }
        Compact();
    }

    void Raise(Args... args) {
        ++raising_;
        const size_t n = entries_.size();  // later additions wait for the next raise
        for (size_t i = 0; i < n; ++i) {
            if (entries_[i].removed) continue;
            if (entries_[i].alive && !*entries_[i].alive) continue;  // subscriber died without removing
            auto call = entries_[i].call;                             // the vector may grow during the call
            call(args...);
        }
        --raising_;
        Compact();
    }

    size_t count() const {
        return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
    }
    void Clear() {
        for (auto& e : entries_) e.removed = true;
        Compact();
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        const void* obj;
        std::type_index type;
        Key key;
        std::function<void(Args...)> call;
        bool removed;
        std::shared_ptr<Object*> alive;
    };
    template <class M>
    static Key KeyOf(M m) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &m, sizeof(M));
        return k;
    }
    void Compact() {
        if (raising_ > 0) return;
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                       entries_.end());
    }
    std::vector<Entry> entries_;
    int raising_ = 0;
};

}  // namespace cw
