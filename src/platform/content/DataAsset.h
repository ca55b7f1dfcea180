// Designer-authored data objects loaded by resource name from content/resources/NAME.json,
// whose "class" key names the registered type. They live as long as the content.
#pragma once

#include <string>

#include "platform/content/TypeRegistry.h"
#include "platform/core/Object.h"

namespace cw {

class DataAsset : public Object {
public:
    std::string name;
};

// The data asset stored under `name`, or null when there is none (or it failed to load, which is
// logged with the file and place).
DataAsset* LoadResource(const std::string& name);

template <class T>
const TypeInfo& RegisterDataAssetType(TypeRegistry& types, const char* name) {
    TypeInfo info;
    info.name = name;
    info.kind = TypeKind::DataAsset;
    info.type = typeid(T);
    info.createAsset = [] { return std::make_unique<T>(); };
    info.self = [](Object* o) -> void* { return static_cast<T*>(static_cast<DataAsset*>(o)); };
    TypeBuilder<T> b(info);
    T::Reflect(b);
    return types.Add(std::move(info));
}

}  // namespace cw
