// Ref<T>: a weak reference to an Object. It tests false once the target is destroyed and never
// dangles. Every cross-object field is a Ref.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace cw {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : cell_(p ? static_cast<const Object*>(p)->Cell() : nullptr) {}
    Ref(T& p) : cell_(static_cast<const Object&>(p).Cell()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : cell_(o.cell_) {}

    T* get() const {
        if (!cell_) return nullptr;
        Object* o = *cell_;
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    // Identity of the referenced object (also after it died; null when never set).
    const void* key() const { return cell_.get(); }
    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // Ref to a derived type if the target is one (dynamic test), else empty.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<Object*> cell_;
};

}  // namespace cw
