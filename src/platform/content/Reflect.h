// Field traits and the TypeBuilder templates: how each kind of designer field loads from JSON,
// copies when cloning (remapping references into the clone) and prints. JSON itself is handled
// in Reflect.cpp so component sources stay light to compile.
#pragma once

#include <initializer_list>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/content/ProjectSettings.h"
#include "platform/content/ReflectFwd.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/WatchedField.h"

namespace cw {

// Turns member pointers into type-erased functions that load, copy and print a field, so loading
// and cloning can work on any registered type through void pointers. TypeBuilder::Field wraps the
// FieldTraits of the member's type in a FieldInfo. FieldTraits for lists, records and watched
// fields call the traits of what they hold, so nested data recurses down to plain values.
// LoadContext carries the file's root objects and the reference work put off until the tree
// stands. CloneContext must hold every copied object before fields are copied, or references would
// stay on the originals.
class Content;
class DataAsset;

// Maps objects of a cloned tree to their copies.
class CloneContext {
public:
    void Add(const Object* src, Object* dst) { map_[src] = dst; }
    // The copy of `o` when it lies inside the cloned tree, else `o` itself.
    Object* Map(Object* o) const {
        // When a door is cloned with its handle, a reference to the handle finds an entry and
        // moves to the copy. A reference from the door to an object outside the tree finds none
        // and keeps its target. Null has no entry either, so it stays null.
        auto it = map_.find(o);
        return it == map_.end() ? o : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

// Where a file's references are resolved: paths inside the file, templates and assets.
class LoadContext {
public:
    // The content may be null. Scene building then knows only the layer name "Default" and rejects
    // templates.
    LoadContext(std::string file, Content* content) : file_(std::move(file)), content_(content) {}
    const std::string& file() const { return file_; }
    Content* content() const { return content_; }

    // Callers depend on this not returning: after a failed test they go straight on to use the
    // pointer or index they have just tested.
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const;

    // Objects at the top of the file, against which {"ref": "Top/Child"} paths resolve.
    std::vector<SceneObject*> tops;
    // Work that must wait until the whole file is built (in-file references).
    std::vector<std::function<void()>> deferred;

    SceneObject* FindPath(const std::string& path) const;
    // Registered types, through the content (null without one).
    const TypeInfo* FindType(std::type_index type) const;
    const TypeInfo* FindType(std::string_view name) const;

private:
    std::string file_;
    Content* content_;
};

// ---- JSON access (Reflect.cpp) ----
namespace json {
enum class Kind { Null, Bool, Int, Float, String, Array, Object };
Kind KindOf(const Json& j);
std::string Describe(const Json& j);  // for "got ..." in errors
bool GetBool(const Json& j, LoadContext& ctx, const std::string& path);
int GetInt(const Json& j, LoadContext& ctx, const std::string& path);
float GetFloat(const Json& j, LoadContext& ctx, const std::string& path);
std::string GetString(const Json& j, LoadContext& ctx, const std::string& path);
size_t ArraySize(const Json& j, LoadContext& ctx, const std::string& path);  // fails unless an array
// Takes no context to report an error with, so the index must already be below ArraySize.
const Json& At(const Json& j, size_t i);
// Null means the key is absent, which callers test for to give their own message about a required
// key.
const Json* Member(const Json& j, const char* key);
void ForEachMember(const Json& j, LoadContext& ctx, const std::string& path,
                   const std::function<void(const std::string&, const Json&)>& fn);
// Callers index the result up to n - 1 without a test of their own, so a shorter list must end in
// a failure and not in a return.
std::vector<float> GetFloats(const Json& j, size_t n, LoadContext& ctx, const std::string& path);
}  // namespace json

// Resolves a reference value to an object of the wanted type (or null for JSON null).
// `component` is the wanted component type, or null for SceneObject, `asset` true for asset types.
Object* ResolveReference(const Json& j, LoadContext& ctx, const std::string& path, const TypeInfo* component,
                         std::type_index wanted, const std::function<Object*(Object*)>& cast);
// Calls `assign` with the resolved object, at once or (for in-file paths) after the file is built.
void LoadReference(const Json& j, LoadContext& ctx, const std::string& path, const TypeInfo* componentType,
                   std::type_index wanted, std::function<Object*(Object*)> cast, std::function<void(Object*)> assign);

std::string PrintFloat(float f);
std::string PrintObject(const Object* o);
// "(x, y, ...)"; built by appending, which also keeps g++ 12 free of a false -Wrestrict.
inline std::string PrintFloats(std::initializer_list<float> fs) {
    std::string out = "(";
    for (float f : fs) {
        // The text starts as one bracket, so a size above 1 means a number has already been
        // written and a comma is due. An empty list gives "()".
        if (out.size() > 1) out += ", ";
        out += PrintFloat(f);
    }
    out += ")";
    return out;
}

// Types derived from Object are shut out even if they have a Reflect, so a field can't hold one by
// value as a record. They are reached through Ref instead.
template <class T>
concept Record = requires(TypeBuilder<T>& b) { T::Reflect(b); } && !std::is_base_of_v<Object, T>;


template <>
struct FieldTraits<bool> {
    static void Load(bool& v, const Json& j, LoadContext& c, const std::string& p) { v = json::GetBool(j, c, p); }
    static void Copy(const bool& s, bool& d, CloneContext&) { d = s; }
    static std::string Print(const bool& v) { return v ? "true" : "false"; }
};
template <>
struct FieldTraits<int> {
    static void Load(int& v, const Json& j, LoadContext& c, const std::string& p) { v = json::GetInt(j, c, p); }
    static void Copy(const int& s, int& d, CloneContext&) { d = s; }
    static std::string Print(const int& v) { return std::to_string(v); }
};
template <>
struct FieldTraits<float> {
    static void Load(float& v, const Json& j, LoadContext& c, const std::string& p) { v = json::GetFloat(j, c, p); }
    static void Copy(const float& s, float& d, CloneContext&) { d = s; }
    static std::string Print(const float& v) { return PrintFloat(v); }
};
template <>
struct FieldTraits<std::string> {
    static void Load(std::string& v, const Json& j, LoadContext& c, const std::string& p) {
        v = json::GetString(j, c, p);
    }
    static void Copy(const std::string& s, std::string& d, CloneContext&) { d = s; }
    static std::string Print(const std::string& v) { return v; }
};
template <>
struct FieldTraits<Vec2> {
    static void Load(Vec2& v, const Json& j, LoadContext& c, const std::string& p) {
        auto f = json::GetFloats(j, 2, c, p);
        v = {f[0], f[1]};
    }
    static void Copy(const Vec2& s, Vec2& d, CloneContext&) { d = s; }
    static std::string Print(const Vec2& v) { return PrintFloats({v.x, v.y}); }
};
template <>
struct FieldTraits<Vec3> {
    static void Load(Vec3& v, const Json& j, LoadContext& c, const std::string& p) {
        auto f = json::GetFloats(j, 3, c, p);
        v = {f[0], f[1], f[2]};
    }
    static void Copy(const Vec3& s, Vec3& d, CloneContext&) { d = s; }
    static std::string Print(const Vec3& v) { return PrintFloats({v.x, v.y, v.z}); }
};
template <>
struct FieldTraits<Color> {
    static void Load(Color& v, const Json& j, LoadContext& c, const std::string& p);  // [r,g,b(,a)] or "#rrggbb(aa)"
    static void Copy(const Color& s, Color& d, CloneContext&) { d = s; }
    static std::string Print(const Color& v) { return PrintFloats({v.r, v.g, v.b, v.a}); }
};
template <>
struct FieldTraits<LayerMask> {
    static void Load(LayerMask& v, const Json& j, LoadContext& c, const std::string& p);  // a number or layer names
    static void Copy(const LayerMask& s, LayerMask& d, CloneContext&) { d = s; }
    static std::string Print(const LayerMask& v) { return std::to_string(v.value); }
};
template <>
struct FieldTraits<Arg> {
    static void Load(Arg& v, const Json& j, LoadContext& c, const std::string& p);
    static void Copy(const Arg& s, Arg& d, CloneContext& ctx) {
        // The plain copy takes over numbers, text and the like. An object reference is then
        // written again through the map, since the copied one would still point into the source
        // tree.
        d = s;
        if (auto* r = std::get_if<Ref<Object>>(&s)) d = Ref<Object>(ctx.Map(r->get()));
    }
    static std::string Print(const Arg& v) { return ArgToString(v); }
};

// Any enumeration works as a field once EnumNames lists its values. The first matching name wins
// on load, and the first matching value on print.
template <class E>
    requires std::is_enum_v<E>
struct FieldTraits<E> {
    static void Load(E& v, const Json& j, LoadContext& c, const std::string& p) {
        const std::string s = json::GetString(j, c, p);
        std::string names;
        for (auto& [n, e] : EnumNames<E>::values) {
            if (s == n) {
                v = e;
                return;
            }
            // The accepted names are gathered while searching, so a failed search can list them
            // all. The std::string wrapper is needed because two character pointers can't be
            // added.
            names += std::string(names.empty() ? "" : ", ") + "\"" + n + "\"";
        }
        c.Fail(p, "expected one of " + names + ", got \"" + s + "\"");
    }
    static void Copy(const E& s, E& d, CloneContext&) { d = s; }
    static std::string Print(const E& v) {
        for (auto& [n, e] : EnumNames<E>::values)
            if (e == v) return n;
        // A value with no entry in EnumNames still prints, but "?" can't be loaded back unless it
        // is itself a listed name.
        return "?";
    }
};

template <class U>
struct FieldTraits<Ref<U>> {
    static void Load(Ref<U>& v, const Json& j, LoadContext& c, const std::string& p) {
        // Stays null for SceneObject, for assets and for Component itself. Only a more specific
        // component type has a registered entry to look up.
        const TypeInfo* comp = nullptr;
        if constexpr (std::is_base_of_v<Component, U> && !std::is_same_v<U, Component>) {
            comp = c.FindType(typeid(U));
        }
        // The first function tests the type, giving null for an object that is no U. The second
        // keeps the address of the field, because the assignment may wait until the whole file is
        // built, so the field must not move before then.
        LoadReference(
            j, c, p, comp, typeid(U), [](Object* o) -> Object* { return dynamic_cast<U*>(o); },
            [&v](Object* o) { v = Ref<U>(static_cast<U*>(o)); });
    }
    static void Copy(const Ref<U>& s, Ref<U>& d, CloneContext& ctx) {
        // The mapped object is either the original or its copy of the same type, which is why a
        // static_cast is enough here.
        Object* o = ctx.Map(s.get());
        d = Ref<U>(o ? static_cast<U*>(o) : nullptr);
    }
    static std::string Print(const Ref<U>& v) { return PrintObject(v.get()); }
};

template <class V>
struct FieldTraits<std::vector<V>> {
    static void Load(std::vector<V>& v, const Json& j, LoadContext& c, const std::string& p) {
        // Asked for before the list is touched, so a value that is no array leaves the old
        // elements in place.
        const size_t n = json::ArraySize(j, c, p);
        // Clearing first makes each element start from its default. Without it, a record that
        // leaves out a key would keep what the old element at that index had.
        v.clear();
        // The list gets its full size before any element loads, because a reference element may
        // keep the address of its slot for later. Growing it step by step would move those slots.
        v.resize(n);
        // Elements extend the path by their index, so an error in the third entry of "/a" is
        // reported at "/a/2".
        for (size_t i = 0; i < n; ++i) FieldTraits<V>::Load(v[i], json::At(j, i), c, p + "/" + std::to_string(i));
    }
    static void Copy(const std::vector<V>& s, std::vector<V>& d, CloneContext& ctx) {
        // Source and target must be different lists, since this would empty both.
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<V>::Copy(s[i], d[i], ctx);
    }
    static std::string Print(const std::vector<V>& v) {
        std::string out = "[";
        for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + FieldTraits<V>::Print(v[i]);
        return out + "]";
    }
};

// A watched field loads, copies and prints as its value; each write tells its owner.
template <class V, class O>
struct FieldTraits<WatchedField<V, O>> {
    static void Load(WatchedField<V, O>& f, const Json& j, LoadContext& c, const std::string& p) {
        // Work happens on a local value that is assigned once, so the owner hears of one finished
        // change and not of each element or member. Starting from the current value lets a record
        // keep members the data leaves out. If loading fails, the field is not written.
        V v = f;
        FieldTraits<V>::Load(v, j, c, p);
        f = v;
    }
    static void Copy(const WatchedField<V, O>& s, WatchedField<V, O>& d, CloneContext& ctx) {
        // The copy is also prepared aside and written once, so the owner is told after references
        // have been remapped.
        V v = d;
        FieldTraits<V>::Copy(s.get(), v, ctx);
        d = v;
    }
    static std::string Print(const WatchedField<V, O>& f) { return FieldTraits<V>::Print(f.get()); }
};

// Records (plain structs with a static Reflect) load from a JSON object field by field.
template <class R>
const std::vector<FieldInfo>& RecordFields();

template <Record R>
struct FieldTraits<R> {
    static void Load(R& v, const Json& j, LoadContext& c, const std::string& p) {
        const auto& fields = RecordFields<R>();
        // The data drives the loop, not the field list: members without a key keep the value they
        // had, and a misspelt key is reported instead of being ignored.
        json::ForEachMember(j, c, p, [&](const std::string& key, const Json& value) {
            for (auto& f : fields)
                if (f.name == key) return f.load(&v, value, c, p + "/" + key);
            c.Fail(p + "/" + key, "unknown field \"" + key + "\"");
        });
    }
    static void Copy(const R& s, R& d, CloneContext& ctx) {
        // Goes field by field instead of assigning the struct, so references inside the record are
        // remapped too. A member that Reflect doesn't register is not copied.
        for (auto& f : RecordFields<R>()) f.copy(&s, &d, ctx);
    }
    static std::string Print(const R& v) {
        std::string out = "{";
        bool first = true;
        for (auto& f : RecordFields<R>()) {
            out += (first ? "" : ", ") + f.name + ": " + f.print(&v);
            first = false;
        }
        return out + "}";
    }
};

template <class R>
const std::vector<FieldInfo>& RecordFields() {
    // Built at the first use of each record type and kept until the program ends, so the returned
    // reference stays valid. Initialisation of a local static is thread-safe, which matters when
    // files load on several threads.
    static const std::vector<FieldInfo> fields = [] {
        // Only a holder for the builder to write into. Its field list is kept, while operations
        // registered by the record are dropped with it.
        TypeInfo info;
        info.kind = TypeKind::Record;
        TypeBuilder<R> b(info);
        R::Reflect(b);
        return info.fields;
    }();
    return fields;
}

// ---- TypeBuilder ----
template <class T>
template <class M, class C>
TypeBuilder<T>& TypeBuilder<T>::Field(const char* name, M C::*member) {
    // The member may be declared in a base class of T. The stored functions still cast their void
    // pointer to T, so callers must pass the address of the T itself and not that of some base.
    static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.load = [member](void* o, const Json& j, LoadContext& c, const std::string& p) {
        FieldTraits<M>::Load(static_cast<T*>(o)->*member, j, c, p);
    };
    f.copy = [member](const void* s, void* d, CloneContext& ctx) {
        FieldTraits<M>::Copy(static_cast<const T*>(s)->*member, static_cast<T*>(d)->*member, ctx);
    };
    f.print = [member](const void* o) { return FieldTraits<M>::Print(static_cast<const T*>(o)->*member); };
    // Fields keep the order of their Field calls, which is also the order in which they are copied
    // and printed.
    info_.fields.push_back(std::move(f));
    return *this;
}

// Registers the field as usual, then wraps its load with an upper limit. With a limit of 100, a
// list of 100 entries loads and one of 101 fails. The limit guards only loading; copies and code
// that sets the member are not checked.
template <class T>
template <class M, class C>
TypeBuilder<T>& TypeBuilder<T>::Field(const char* name, M C::*member, long long most) {
    Field(name, member);
    FieldInfo& f = info_.fields.back();
    // The old function is moved into the new one before the assignment replaces it, so the wrapper
    // calls the original and not itself.
    f.load = [load = std::move(f.load), member, most](void* o, const Json& j, LoadContext& c, const std::string& p) {
        // The check needs the loaded value, so the member already holds the excessive one when the
        // failure is raised.
        load(o, j, c, p);
        const M& v = static_cast<T*>(o)->*member;
        std::string over;
        if constexpr (std::is_arithmetic_v<M>) {
            // Both sides become double so that one comparison serves whole and fractional members.
            if (static_cast<double>(v) > static_cast<double>(most)) over = "a count of " + std::to_string(v);
        } else if (v.size() > static_cast<size_t>(most)) {
            over = "a list of " + std::to_string(v.size());
        }
        if (!over.empty())
            c.Fail(p, over + " is more than the game can handle (at most " + std::to_string(most) + ")");
    };
    return *this;
}

// Turns a designer's argument into a typed pointer. No argument and an empty reference both count
// as a valid null, so the operation still runs and must cope with null. False means the argument
// has the wrong type.
template <class U>
bool ArgTraits<U*>::Get(const Arg& a, U*& out) {
    if (std::holds_alternative<std::monostate>(a)) {
        out = nullptr;
        return true;
    }
    const auto* r = std::get_if<Ref<Object>>(&a);
    if (!r) return false;
    Object* o = r->get();
    if (!o) {
        out = nullptr;
        return true;
    }
    if ((out = dynamic_cast<U*>(o))) return true;
    if constexpr (std::is_base_of_v<Component, U>) {
        // A scene object may stand in for one of its components: given an object where a component
        // is wanted, the component is looked up on it, and the argument is refused if there is
        // none.
        if (auto* so = dynamic_cast<SceneObject*>(o)) return (out = so->GetComponent<U>()) != nullptr;
    }
    return false;
}

// Stores a member function as a call on a void pointer and an Arg. The result of the function is
// dropped; the returned bool says only whether the argument fitted and the call was made.
template <class T>
template <class R, class C, class... A>
TypeBuilder<T>& TypeBuilder<T>::Op(const char* name, R (C::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "designer-bound operations take at most one argument");
    OpInfo op;
    op.name = name;
    if constexpr (sizeof...(A) == 0) {
        op.arg = ArgKind::None;
        op.call = [fn](void* o, const Arg&) {
            (static_cast<T*>(o)->*fn)();
            return true;
        };
    } else {
        using P = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
        // References and const are stripped first, so a parameter of type const std::string& is
        // read into a std::string of its own that lives through the call.
        op.arg = ArgTraits<P>::kind;
        op.call = [fn](void* o, const Arg& a) {
            P value{};
            // A mismatched argument ends here, before the object is touched.
            if (!ArgTraits<P>::Get(a, value)) return false;
            (static_cast<T*>(o)->*fn)(value);
            return true;
        };
    }
    info_.ops.push_back(std::move(op));
    return *this;
}

}  // namespace cw
