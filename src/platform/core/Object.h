// Base of everything a Ref can point at: scene objects, components and assets.
#pragma once

#include <memory>

namespace cw {

class Object {
public:
    Object() : cell_(std::make_shared<Object*>(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *cell_ = nullptr; }

    // The shared cell that Refs hold: it points here until this object dies.
    const std::shared_ptr<Object*>& Cell() const { return cell_; }

private:
    std::shared_ptr<Object*> cell_;
};

}  // namespace cw
