// Events of UI controls: run-time listeners added and cleared by code, plus designer-bound calls
// loaded from data. Invoke runs the listeners in the order they were added, then the designer
// calls in the order they are listed; RemoveAllListeners clears only the run-time listeners.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/content/Arg.h"
#include "platform/content/ReflectFwd.h"

namespace cw {

// One designer-bound call: operation `operation` of component type `component` on `target` (an
// object, or a component whose object is searched), with an optional fixed argument.
//   {"target": {"ref": "Menu"}, "component": "QV_MainMenuManager", "operation": "SelectNext"}
//   {"target": {"ref": "X"}, "component": "QV_Options", "operation": "SetQuality",
//    "arg": {"ref": "Options/Low", "component": "Image"}}
struct PersistentCall {
    Ref<Object> target;
    std::string component;
    std::string operation;
    Arg arg;

    static void Reflect(TypeBuilder<PersistentCall>& t);
};

// The designer-bound half of an event; shared by every UIEvent signature.
class PersistentCalls {
public:
    std::vector<PersistentCall> calls;

    // Calls each in order. `dynamic` (when not empty) is passed to calls that name no argument of
    // their own and whose operation takes one: a slider hands its value to "SetVolume(float)".
    // A target that is gone is skipped; a missing component or a misfit argument logs an error.
    void Invoke(const Arg& dynamic = {}) const;

    // Load and clone support for FieldTraits.
    static void Load(PersistentCalls& v, const Json& j, LoadContext& c, const std::string& p, bool dynamicArg);
    static void Copy(const PersistentCalls& s, PersistentCalls& d, CloneContext& ctx);
    static std::string Print(const PersistentCalls& v);
};

template <class... A>
class UIEvent {
public:
    using Listener = std::function<void(A...)>;

    void AddListener(Listener fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    PersistentCalls& persistent() { return persistent_; }
    const PersistentCalls& persistent() const { return persistent_; }

    // Listeners may add or clear listeners, or destroy the event's owner: the lists are copied first.
    void Invoke(A... args) const {
        const std::vector<Listener> listeners = listeners_;
        const PersistentCalls calls = persistent_;
        for (auto& l : listeners) l(args...);
        if constexpr (sizeof...(A) == 1)
            calls.Invoke(Arg(args...));
        else
            calls.Invoke();
    }

private:
    template <class, class>
    friend struct FieldTraits;
    std::vector<Listener> listeners_;
    PersistentCalls persistent_;
};

// Data files list the designer calls: "onClick": [{...}, ...]. Clones copy the designer calls
// (remapping targets inside the cloned tree) but not the run-time listeners.
template <class... A>
struct FieldTraits<UIEvent<A...>> {
    static void Load(UIEvent<A...>& v, const Json& j, LoadContext& c, const std::string& p) {
        PersistentCalls::Load(v.persistent_, j, c, p, sizeof...(A) == 1);
    }
    static void Copy(const UIEvent<A...>& s, UIEvent<A...>& d, CloneContext& ctx) {
        PersistentCalls::Copy(s.persistent_, d.persistent_, ctx);
    }
    static std::string Print(const UIEvent<A...>& v) { return PersistentCalls::Print(v.persistent_); }
};

}  // namespace cw
