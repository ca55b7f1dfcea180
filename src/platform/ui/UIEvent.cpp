/*
 * Loads, checks, copies, prints and runs the designer-bound calls of a UI event. Load checks
 * component, operation and argument at once, but leaves the target check until references have
 * resolved. Invoke finds the component again by type name on each run, so a target that has gone
 * or lost its component since loading is handled there, and then hands over to CallOperation.
 */
#include "platform/ui/UIEvent.h"

#include <cmath>
#include <limits>

#include "platform/content/Messages.h"
#include "platform/content/Reflect.h"
#include "platform/core/Log.h"

namespace cw {

namespace {

bool IsNone(const Arg& a) { return std::holds_alternative<std::monostate>(a); }

// Whether a fixed argument fits an operation; `dynamicArg` allows a missing one where the event
// hands its own value.
bool Fits(ArgKind kind, const Arg& a, bool dynamicArg) {
    switch (kind) {
        case ArgKind::None:
            return IsNone(a);
        case ArgKind::Int:
            return std::holds_alternative<int>(a) || (dynamicArg && IsNone(a));
        case ArgKind::Float:
            // A float operation accepts an int, but an int operation does not accept a float as
            // its fixed argument.
            return std::holds_alternative<float>(a) || std::holds_alternative<int>(a) || (dynamicArg && IsNone(a));
        // No missing argument is allowed here even with dynamicArg, because Invoke passes the
        // event's value only to Int and Float operations.
        case ArgKind::Bool:
            return std::holds_alternative<bool>(a);
        case ArgKind::String:
            return std::holds_alternative<std::string>(a);
        case ArgKind::Object:
            return IsNone(a) || std::holds_alternative<Ref<Object>>(a);
    }
    return false;
}

// The phrases complete "takes ..." in Load's error message.
const char* KindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an int argument";
        case ArgKind::Float:
            return "a float argument";
        case ArgKind::Bool:
            return "a true/false argument";
        case ArgKind::String:
            return "a string argument";
        case ArgKind::Object:
            return "an object reference";
    }
    return "?";
}

// The match is on the exact type name, so a component of a derived type is not found under its
// base's name.
bool IsOfType(const Component& c, const std::string& type) { return c.typeInfo() && c.typeInfo()->name == type; }

// A component that is itself of the type wins; otherwise the first match on its object is used, so
// a target naming one component can reach another beside it. A null target gives null.
Component* FindTarget(Object* target, const std::string& type) {
    if (auto* c = dynamic_cast<Component*>(target)) {
        if (IsOfType(*c, type)) return c;
        target = &c->gameObject();
    }
    if (auto* so = dynamic_cast<SceneObject*>(target))
        for (auto& c : so->components())
            if (IsOfType(*c, type)) return c.get();
    return nullptr;
}

// A slider may hold any float; converting one out of int's range (or NaN) is undefined.
int TruncateToInt(float v) {
    if (std::isnan(v)) return 0;
    // The limit is one above the largest int, which a float cannot hold exactly. 3e9 becomes the
    // largest int.
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

void PersistentCalls::Invoke(const Arg& dynamic) const {
    for (const PersistentCall& call : calls) {
        Object* target = call.target.get();
        if (!target) continue;
        Component* c = FindTarget(target, call.component);
        if (!c) {
            Log::Error("UI call " + call.component + "." + call.operation + ": " + PrintObject(target) + " has no " +
                       call.component);
            continue;
        }
        // op is null for an unknown operation; passValue is then false and CallOperation receives
        // the call as listed.
        const OpInfo* op = c->typeInfo()->FindOp(call.operation);
        const bool passValue =
            IsNone(call.arg) && !IsNone(dynamic) && op && (op->arg == ArgKind::Float || op->arg == ArgKind::Int);
        // The fraction is dropped toward zero: 2.7 passes 2 and -2.7 passes -2.
        if (passValue && op->arg == ArgKind::Int && std::holds_alternative<float>(dynamic))
            CallOperation(*c, call.operation, Arg(TruncateToInt(std::get<float>(dynamic))));
        else
            CallOperation(*c, call.operation, passValue ? dynamic : call.arg);
    }
}

void PersistentCalls::Load(PersistentCalls& v, const Json& j, LoadContext& ctx, const std::string& p, bool dynamicArg) {
    const size_t n = json::ArraySize(j, ctx, p);
    v.calls.clear();
    v.calls.resize(n);  // sized once: deferred references write into these elements
    for (size_t i = 0; i < n; ++i) {
        const std::string at = p + "/" + std::to_string(i);
        PersistentCall& call = v.calls[i];
        FieldTraits<PersistentCall>::Load(call, json::At(j, i), ctx, at);
        // Looks in the data itself, since the reference may not be resolved yet.
        if (!json::Member(json::At(j, i), "target")) ctx.Fail(at, "a UI call needs a \"target\"");
        const TypeInfo* type = ctx.FindType(call.component);
        // The code after this check uses type without testing it again, so it relies on Fail not
        // returning; the same holds for op below.
        if (!type || type->kind != TypeKind::Component)
            ctx.Fail(at + "/component", "unknown component type \"" + call.component + "\"");
        const OpInfo* op = type->FindOp(call.operation);
        if (!op) ctx.Fail(at + "/operation", call.component + " offers no operation \"" + call.operation + "\"");
        if (!Fits(op->arg, call.arg, dynamicArg))
            ctx.Fail(at + "/arg", call.component + "." + call.operation + " takes " + KindName(op->arg) + ", got " +
                                      (IsNone(call.arg) ? std::string("none") : ArgToString(call.arg)));
        // The target resolves once the whole file is built; check it then.
        ctx.deferred.push_back([&ctx, &call, type, at] {
            // A null target passes. The lambda holds call by reference, so v.calls must not be
            // resized or destroyed before the deferred checks run.
            if (Object* t = call.target.get(); t && !FindTarget(t, type->name))
                ctx.Fail(at + "/target", PrintObject(t) + " has no " + type->name + " component");
        });
    }
}

void PersistentCalls::Copy(const PersistentCalls& s, PersistentCalls& d, CloneContext& ctx) {
    d.calls.clear();
    // Sized once, so no element moves while the calls are copied.
    d.calls.resize(s.calls.size());
    for (size_t i = 0; i < s.calls.size(); ++i) FieldTraits<PersistentCall>::Copy(s.calls[i], d.calls[i], ctx);
}

std::string PersistentCalls::Print(const PersistentCalls& v) {
    std::string out = "[";
    for (size_t i = 0; i < v.calls.size(); ++i) {
        const PersistentCall& c = v.calls[i];
        // The separator goes before each call but the first, so an empty list prints as "[]".
        out += (i ? ", " : "") + PrintObject(c.target.get()) + " " + c.component + "." + c.operation + "(" +
               ArgToString(c.arg) + ")";
    }
    return out + "]";
}

}  // namespace cw
