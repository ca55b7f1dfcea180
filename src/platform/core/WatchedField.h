// WatchedField: a public field that tells its owner when code writes a different value to it, so
// that a service (the physics world) takes in what changed instead of comparing every field of
// every component on every step. It reads as its value (`get()` where a template needs the type
// itself) and is written by assignment.
#pragma once

namespace cw {

// Owner has a private `OnFieldWritten()` and befriends WatchedField.
template <class T, class Owner>
class WatchedField {
public:
    WatchedField(Owner* owner, const T& value) : value_(value), owner_(owner) {}
    WatchedField(const WatchedField&) = delete;  // bound to its owner
    // Copies the value only: the owner stays.
    WatchedField& operator=(const WatchedField& o) { return *this = o.value_; }
    WatchedField& operator=(const T& v) {
        if (!(v == value_)) {
            value_ = v;
            owner_->OnFieldWritten();
        }
        return *this;
    }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }

private:
    T value_;
    Owner* owner_;
};

}  // namespace cw
