// Reflection: every component, record and data-asset type is registered by name with a factory
// and the list of its designer fields. The same list drives loading from data, cloning and
// printing. Component classes also list the operations that messages and designer-bound calls
// may invoke by name.
//
//   void QV_PlayerManager::Reflect(TypeBuilder<QV_PlayerManager>& t) {
//       t.Field("hp", &QV_PlayerManager::hp).Op("ChangeHP", &QV_PlayerManager::ChangeHP);
//   }
//   RegisterComponentType<QV_PlayerManager>(types, "QV_PlayerManager");  // in RegisterGameTypes
//
// Registration is explicit: each area has a RegisterXTypes(TypeRegistry&) that the host (and the
// game's RegisterGameTypes, called by main and the test fixtures) runs before anything loads.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/Arg.h"
#include "platform/content/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentTypes.h"

namespace cw {

class LoadContext;
class CloneContext;
using Json = nlohmann::json;

enum class TypeKind { Component, Record, DataAsset };

struct FieldInfo {
    std::string name;
    // `obj` points at the owning type itself (the most derived class, or the record).
    std::function<void(void* obj, const Json& value, LoadContext& ctx, const std::string& path)> load;
    std::function<void(const void* src, void* dst, CloneContext& ctx)> copy;
    std::function<std::string(const void* obj)> print;
};

enum class ArgKind { None, Int, Float, Bool, String, Object };

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // Returns false when the argument does not fit the operation.
    std::function<bool(void* obj, const Arg& arg)> call;
};

class DataAsset;

struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Component;
    std::type_index type = typeid(void);
    uint32_t hooks = 0;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::unique_ptr<DataAsset>()> createAsset;
    std::function<void*(Object*)> self;  // Object* -> pointer to the registered type
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* FindField(std::string_view n) const;
    const OpInfo* FindOp(std::string_view n) const;
};

// The registered types and file asset kinds of one engine. Registering a name again replaces it.
class TypeRegistry : public ComponentTypes {
public:
    const TypeInfo& Add(TypeInfo info);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const override;
    std::vector<const TypeInfo*> All() const;

    void AddAssetKind(AssetKind kind);
    const AssetKind* FindAssetKind(const std::string& kind) const;

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
    std::map<std::string, AssetKind> assetKinds_;
};

// A new component of a registered component type on `obj` (null for another kind of type).
Component* AddComponentOfType(SceneObject& obj, const TypeInfo& type);

// Argument conversion for designer-bound operations.
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static bool Get(const Arg& a, int& out);
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static bool Get(const Arg& a, float& out);
};
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool Get(const Arg& a, bool& out);
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static bool Get(const Arg& a, std::string& out);
};
template <class U>
struct ArgTraits<U*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static bool Get(const Arg& a, U*& out);  // defined in Reflect.h (needs SceneObject)
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M, class C>
    TypeBuilder& Field(const char* name, M C::*member);
    // A count the game acts on once per unit (objects to spawn, entries to show): a number, or the
    // length of a list, above `most` is refused at load rather than left to hang the game.
    template <class M, class C>
    TypeBuilder& Field(const char* name, M C::*member, long long most);

    template <class R, class C, class... A>
    TypeBuilder& Op(const char* name, R (C::*fn)(A...));

    TypeInfo& info() { return info_; }

private:
    TypeInfo& info_;
};

// Registers a component class that has `static void Reflect(cw::TypeBuilder<T>&)`.
template <class T>
const TypeInfo& RegisterComponentType(TypeRegistry& types, const char* name) {
    TypeInfo info;
    info.name = name;
    info.kind = TypeKind::Component;
    info.type = typeid(T);
    info.hooks = HookMaskOf<T>();
    info.createComponent = [] { return std::make_unique<T>(); };
    info.self = [](Object* o) -> void* { return static_cast<T*>(static_cast<Component*>(o)); };
    TypeBuilder<T> b(info);
    T::Reflect(b);
    return types.Add(std::move(info));
}

// Registers a data asset class (DataAsset.h).
template <class T>
const TypeInfo& RegisterDataAssetType(TypeRegistry& types, const char* name);

}  // namespace cw
