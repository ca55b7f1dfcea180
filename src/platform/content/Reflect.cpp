/*
 * Keeps the registry of reflected types and converts JSON values into typed fields, arguments and
 * object references. Loaders go through the json helpers, which check a value's kind and range and
 * report a mismatch through LoadContext::Fail with its JSON path. References to templates and
 * assets are resolved at once through Content, while references inside the same file are queued in
 * ctx.deferred and resolved when that queue is run. The printing functions give log and error
 * messages a readable form of floats, arguments and objects.
 */
#include "platform/content/Reflect.h"

#include <cfloat>
#include <cmath>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"
#include "platform/content/Content.h"
#include "platform/content/DataAsset.h"
#include "platform/core/CharConv.h"

namespace cw {

// ---- registry ----
const TypeInfo& TypeRegistry::Add(TypeInfo info) {
    // Each TypeInfo has its own heap allocation, so the pointers in both maps and the returned
    // reference survive growth of types_. Adding a name or C++ type again redirects its lookup to
    // the newer entry, while the older one stays in types_ and in All.
    auto p = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo* raw = p.get();
    types_.push_back(std::move(p));
    byName_[raw->name] = raw;
    byType_[raw->type] = raw;
    return *raw;
}
const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}
const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}
std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

void TypeRegistry::AddAssetKind(AssetKind kind) {
    // The key is copied out before kind is moved from. Adding the same key again replaces the
    // earlier entry.
    const std::string key = kind.kind;
    assetKinds_[key] = std::move(kind);
}
const AssetKind* TypeRegistry::FindAssetKind(const std::string& kind) const {
    auto it = assetKinds_.find(kind);
    return it == assetKinds_.end() ? nullptr : &it->second;
}

// Data asset types cannot be attached, so they give null. The TypeInfo is passed along with the
// new component and its hooks, which ties the component to its registered type.
Component* AddComponentOfType(SceneObject& obj, const TypeInfo& type) {
    if (type.kind != TypeKind::Component) return nullptr;
    return obj.Attach(type.createComponent(), &type, type.hooks);
}

// A linear search in which the first field of that name wins; null means the type has none.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}
const OpInfo* TypeInfo::FindOp(std::string_view n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

// ---- arguments ----
std::string ArgToString(const Arg& a) {
    struct V {
        // An empty argument prints as nothing, whereas an empty string prints as a pair of quotes.
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return PrintFloat(f); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const Ref<Object>& r) const { return PrintObject(r.get()); }
    };
    return std::visit(V{}, a);
}

// The match is exact: a float argument is refused even when it is whole. On false, out is left
// untouched.
bool ArgTraits<int>::Get(const Arg& a, int& out) {
    if (auto* i = std::get_if<int>(&a)) return out = *i, true;
    return false;
}
// Ints widen to float, so an argument of 3 fits a float operation as 3.0. The reverse is not
// accepted.
bool ArgTraits<float>::Get(const Arg& a, float& out) {
    if (auto* f = std::get_if<float>(&a)) return out = *f, true;
    if (auto* i = std::get_if<int>(&a)) return out = static_cast<float>(*i), true;
    return false;
}
bool ArgTraits<bool>::Get(const Arg& a, bool& out) {
    if (auto* b = std::get_if<bool>(&a)) return out = *b, true;
    return false;
}
bool ArgTraits<std::string>::Get(const Arg& a, std::string& out) {
    if (auto* s = std::get_if<std::string>(&a)) return out = *s, true;
    return false;
}

// ---- printing ----
std::string PrintFloat(float f) {
    return PrintShortest(f);
}

// Scene objects print as their path, and components as the path of their object followed by the
// type name in brackets. Assets and data assets print their name, and null is accepted.
std::string PrintObject(const Object* o) {
    if (!o) return "null";
    if (auto* so = dynamic_cast<const SceneObject*>(o)) return so->Path();
    if (auto* c = dynamic_cast<const Component*>(o))
        return c->gameObject().Path() + " (" + (c->typeInfo() ? c->typeInfo()->name : "Component") + ")";
    if (auto* a = dynamic_cast<const Asset*>(o)) return a->name;
    if (auto* d = dynamic_cast<const DataAsset*>(o)) return d->name;
    return "object";
}

// ---- load context ----
void LoadContext::Fail(const std::string& path, const std::string& what) const {
    // Always throws, and helpers such as GetInt rely on that by ending in it without a return
    // value. An empty path stands for the document root and is shown as "/".
    throw ContentError(file_ + ": " + (path.empty() ? "/" : path) + ": " + what);
}

const TypeInfo* LoadContext::FindType(std::type_index type) const {
    // A context without content, as ProjectSettings::Parse uses, finds no types at all.
    return content_ ? content_->types().Find(type) : nullptr;
}
const TypeInfo* LoadContext::FindType(std::string_view name) const {
    return content_ ? content_->types().Find(name) : nullptr;
}

// The first segment must name one of the file's top objects and the rest is searched below it:
// "HUD/Entrance/Start" looks for "Entrance/Start" under "HUD". If several tops share the name, the
// search goes on to the next one when the rest is not found.
SceneObject* LoadContext::FindPath(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string top = path.substr(0, slash);
    for (SceneObject* t : tops) {
        if (t->name != top) continue;
        if (slash == std::string::npos) return t;
        if (Transform* found = t->transform().Find(path.substr(slash + 1))) return &found->gameObject();
    }
    return nullptr;
}

// ---- JSON access ----
namespace json {
Kind KindOf(const Json& j) {
    if (j.is_null()) return Kind::Null;
    if (j.is_boolean()) return Kind::Bool;
    // Must precede is_number, which is true for integers as well.
    if (j.is_number_integer()) return Kind::Int;
    if (j.is_number()) return Kind::Float;
    if (j.is_string()) return Kind::String;
    if (j.is_array()) return Kind::Array;
    return Kind::Object;
}

namespace {
constexpr size_t kDescribeLength = 40;

// A cut can split a UTF-8 sequence: shown as U+FFFD rather than thrown as invalid text.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Dumps `j` only as far as a message shows it: a huge or deep value costs no more than a small one.
void DescribeInto(const Json& j, std::string& out) {
    // Stopping here leaves more than kDescribeLength bytes in out, which is how Describe knows
    // that the text was cut.
    if (out.size() > kDescribeLength) return;
    if (j.is_array()) {
        out += '[';
        bool first = true;
        for (const Json& v : j) {
            if (out.size() > kDescribeLength) return;
            if (!first) out += ',';
            first = false;
            DescribeInto(v, out);
        }
        out += ']';
    } else if (j.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (out.size() > kDescribeLength) return;
            if (!first) out += ',';
            first = false;
            // Going through Json gives the key its quotes and escapes.
            out += Dump(Json(it.key())) + ':';
            DescribeInto(it.value(), out);
        }
        out += '}';
    } else if (j.is_string() && j.get_ref<const std::string&>().size() > kDescribeLength) {
        // The 40 bytes kept plus two quotes exceed the limit, so Describe still marks the string
        // as shortened.
        out += Dump(Json(j.get_ref<const std::string&>().substr(0, kDescribeLength)));
    } else {
        out += Dump(j);
    }
}
}  // namespace

std::string Describe(const Json& j) {
    std::string s;
    DescribeInto(j, s);
    if (s.size() > kDescribeLength) {
        // Leaves room for the three dots: 37 bytes and "..." make 40. The cut then moves back
        // while it would land on a UTF-8 continuation byte.
        size_t cut = kDescribeLength - 3;
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
        s = s.substr(0, cut) + "...";
    }
    return s;
}

bool GetBool(const Json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_boolean()) ctx.Fail(path, "expected true or false, got " + Describe(j));
    return j.get<bool>();
}
int GetInt(const Json& j, LoadContext& ctx, const std::string& path) {
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) ctx.Fail(path, "expected a 32-bit integer, got " + Describe(j));
        return static_cast<int>(v);
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Floats with a whole value are accepted, so 2.0 loads as 2 while 2.5 falls through to the
        // error. The range is tested before the cast because converting an out-of-range double to
        // int is undefined.
        if (d >= INT32_MIN && d <= INT32_MAX && d == std::trunc(d)) return static_cast<int>(d);
    }
    ctx.Fail(path, "expected a whole number, got " + Describe(j));
}
float GetFloat(const Json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_number()) ctx.Fail(path, "expected a number, got " + Describe(j));
    const double d = j.get<double>();
    // Written as a negated comparison so that NaN fails too. A value such as 1e39 is a valid
    // double but exceeds FLT_MAX and is refused.
    if (!(std::fabs(d) <= FLT_MAX)) ctx.Fail(path, "expected a number within the range of a float, got " + Describe(j));
    return static_cast<float>(d);
}
std::string GetString(const Json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_string()) ctx.Fail(path, "expected a string, got " + Describe(j));
    return j.get<std::string>();
}
// Callers index j directly up to this size, so the kind check here is what makes that indexing
// valid.
size_t ArraySize(const Json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_array()) ctx.Fail(path, "expected an array, got " + Describe(j));
    return j.size();
}
// Does no bounds check: i must be below the size that ArraySize returned.
const Json& At(const Json& j, size_t i) { return j[i]; }
// Null means that j is not an object or lacks the key. A key whose value is JSON null still gives
// a pointer, to that null value. The pointer refers into j and must not outlive it.
const Json* Member(const Json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}
// Members arrive in the JSON object's own sorted key order, not file order, so a callback must not
// depend on how the file is laid out. An exception from fn ends the walk.
void ForEachMember(const Json& j, LoadContext& ctx, const std::string& path,
                   const std::function<void(const std::string&, const Json&)>& fn) {
    if (!j.is_object()) ctx.Fail(path, "expected an object, got " + Describe(j));
    for (auto it = j.begin(); it != j.end(); ++it) fn(it.key(), it.value());
}
// The length must be exactly n, so callers may use the result's indices 0 to n - 1 unchecked.
std::vector<float> GetFloats(const Json& j, size_t n, LoadContext& ctx, const std::string& path) {
    if (!j.is_array() || j.size() != n)
        ctx.Fail(path, "expected an array of " + std::to_string(n) + " numbers, got " + Describe(j));
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = GetFloat(j[i], ctx, path + "/" + std::to_string(i));
    return out;
}
}  // namespace json

void FieldTraits<Color>::Load(Color& v, const Json& j, LoadContext& c, const std::string& p) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Reads two hex digits at i as 0..1. It is called only after the check below, because
        // std::stoi throws on text that is not a number.
        auto hex = [&](size_t i) {
            return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
        };
        const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) c.Fail(p, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + json::Describe(j));
        // "#ff8000" gives 1, 128/255 (about 0.502) and 0, with alpha 1 because the two alpha
        // digits are absent.
        v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        c.Fail(p, "expected a colour [r, g, b] or [r, g, b, a] in 0..1, got " + json::Describe(j));
    auto f = json::GetFloats(j, j.size(), c, p);
    v = {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
}

void FieldTraits<LayerMask>::Load(LayerMask& v, const Json& j, LoadContext& c, const std::string& p) {
    if (j.is_number()) {
        // A fractional number is mapped to -1 so that the range check below rejects it.
        const int64_t m = j.is_number_integer() ? j.get<int64_t>() : -1;
        if (m < 0 || m > 0xffffffffLL) c.Fail(p, "expected a layer mask 0..4294967295 or a list of layer names");
        v.value = static_cast<uint32_t>(m);
        return;
    }
    const size_t n = json::ArraySize(j, c, p);
    v.value = 0;
    for (size_t i = 0; i < n; ++i) {
        const std::string name = json::GetString(j[i], c, p + "/" + std::to_string(i));
        // Without content only "Default" is known, as in LayerMask::NameToLayer. Unlike
        // LayerMask::GetMask, an unknown name is an error here and not ignored.
        const int l = c.content() ? c.content()->project().LayerIndex(name) : (name == "Default" ? 0 : -1);
        if (l < 0) c.Fail(p + "/" + std::to_string(i), "unknown layer \"" + name + "\"");
        // Names accumulate by OR, so repeating one changes nothing; layers 0 and 5 give 1 | 32 =
        // 33.
        v.value |= 1u << l;
    }
}

// The spelling of a number decides the stored type: 2 becomes an int and 2.0 a float. That matters
// later, since ArgTraits<int> refuses a float.
void FieldTraits<Arg>::Load(Arg& v, const Json& j, LoadContext& c, const std::string& p) {
    switch (json::KindOf(j)) {
        case json::Kind::Null: v = std::monostate{}; return;
        case json::Kind::Bool: v = j.get<bool>(); return;
        case json::Kind::Int: v = json::GetInt(j, c, p); return;
        case json::Kind::Float: v = json::GetFloat(j, c, p); return;
        case json::Kind::String: v = j.get<std::string>(); return;
        case json::Kind::Object:
            // Starts as a null reference because a "ref" target is assigned only when the deferred
            // work runs. The assign callback holds v by reference, so v must stay alive and in
            // place until then.
            v = Ref<Object>();
            LoadReference(
                j, c, p, nullptr, typeid(Object), [](Object* o) { return o; },
                [&v](Object* o) { v = Ref<Object>(o); });
            return;
        default: c.Fail(p, "expected an argument: a number, true/false, a string or a reference");
    }
}

// ---- references ----
namespace {
// Chooses what a reference to an object means for the field. An explicit "component" key selects
// the first component with exactly that registered type, and cast must then accept it. Otherwise
// the wanted type decides. Having no suitable component is an error, so the result is not null.
Object* PickFromObject(SceneObject& obj, const Json& j, LoadContext& ctx, const std::string& path,
                       const TypeInfo* componentType, std::type_index wanted,
                       const std::function<Object*(Object*)>& cast) {
    if (const Json* comp = json::Member(j, "component")) {
        const std::string name = json::GetString(*comp, ctx, path + "/component");
        const TypeInfo* t = ctx.FindType(name);
        if (!t || t->kind != TypeKind::Component) ctx.Fail(path + "/component", "unknown component type \"" + name + "\"");
        for (auto& c : obj.components())
            if (c->typeInfo() == t) {
                if (Object* o = cast(c.get())) return o;
                ctx.Fail(path + "/component", "a " + name + " does not fit this field");
            }
        ctx.Fail(path, "object \"" + obj.Path() + "\" has no " + name + " component");
    }
    // A field of plain Object type, such as an Arg, gets the scene object itself unless
    // "component" says otherwise.
    if (wanted == typeid(SceneObject) || wanted == typeid(Object)) return &obj;
    if (wanted == typeid(Transform)) return &obj.transform();
    // Takes the first component that cast accepts, in component order; an object carrying several
    // matches needs the "component" key to choose by type.
    for (auto& c : obj.components())
        if (Object* o = cast(c.get())) return o;
    ctx.Fail(path, "object \"" + obj.Path() + "\" has no " +
                       (componentType ? componentType->name : std::string("matching")) + " component");
}
}  // namespace

// Resolves one JSON reference and hands the result to assign. JSON null clears the field. When
// several keys are present, "ref" is taken before "template" and "template" before "asset". For
// "ref", assign has not yet been called when this returns.
void LoadReference(const Json& j, LoadContext& ctx, const std::string& path, const TypeInfo* componentType,
                   std::type_index wanted, std::function<Object*(Object*)> cast,
                   std::function<void(Object*)> assign) {
    if (j.is_null()) return assign(nullptr);
    if (!j.is_object())
        ctx.Fail(path, "expected a reference {\"ref\": path}, {\"template\": name}, {\"asset\": \"kind/name\"} or null, got " +
                           json::Describe(j));
    if (const Json* ref = json::Member(j, "ref")) {
        const std::string target = json::GetString(*ref, ctx, path + "/ref");
        // In-file paths resolve once the whole file exists.
        ctx.deferred.push_back([&ctx, j, path, target, componentType, wanted, cast, assign] {
            SceneObject* obj = ctx.FindPath(target);
            if (!obj) ctx.Fail(path + "/ref", "no object at \"" + target + "\" in this file");
            assign(PickFromObject(*obj, j, ctx, path, componentType, wanted, cast));
        });
        return;
    }
    if (const Json* tmpl = json::Member(j, "template")) {
        const std::string name = json::GetString(*tmpl, ctx, path + "/template");
        if (!ctx.content()) ctx.Fail(path, "templates are not available here");
        // CheckReference returns the reason for a refusal, or an empty string when the name may be
        // used; it is asked before anything is loaded.
        if (const std::string why = ctx.content()->CheckReference("template", name); !why.empty())
            ctx.Fail(path + "/template", why);
        SceneObject* root = ctx.content()->Template(name);
        if (!root) ctx.Fail(path + "/template", "no template \"" + name + "\"");
        // Picks from the template's root, so a "component" key works here just as it does with
        // "ref".
        return assign(PickFromObject(*root, j, ctx, path, componentType, wanted, cast));
    }
    if (const Json* asset = json::Member(j, "asset")) {
        const std::string id = json::GetString(*asset, ctx, path + "/asset");
        if (!ctx.content()) ctx.Fail(path, "assets are not available here");
        if (const std::string why = ctx.content()->CheckReference("asset", id); !why.empty())
            ctx.Fail(path + "/asset", why);
        Object* a = ctx.content()->LoadAsset(id);  // throws with its own file and place
        if (!a) ctx.Fail(path + "/asset", "no asset \"" + id + "\"");
        // An asset of the wrong kind loads normally, and it is cast returning null that exposes
        // the mismatch.
        Object* o = cast(a);
        if (!o) ctx.Fail(path + "/asset", "asset \"" + id + "\" does not fit this field");
        return assign(o);
    }
    ctx.Fail(path, "expected a reference with \"ref\", \"template\" or \"asset\"");
}

}  // namespace cw
