// What the runtime needs of the type registry (which lives in the content layer): the registered
// description of a component's type, kept on the component when it is attached.
#pragma once

#include <typeindex>

namespace cw {

struct TypeInfo;

class ComponentTypes {
public:
    virtual ~ComponentTypes() = default;
    // Null for a type that is not registered (test-only components).
    virtual const TypeInfo* Find(std::type_index type) const = 0;
};

}  // namespace cw
