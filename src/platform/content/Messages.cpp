/*
 * Looks operations up by name in a component's registered type and calls them with an Arg.
 * SendMessage offers the call to each typed component of an object, while CallOperation targets
 * one component and treats a missing operation as an error. In both, the type's self function
 * turns the Component pointer into the pointer the operation expects.
 */
#include "platform/content/Messages.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"

namespace cw {

int SendMessage(SceneObject& obj, std::string_view name, const Arg& arg, Receiver receiver) {
    int received = 0;
    // Tested before obj is touched again, since an operation may destroy the object.
    const Ref<SceneObject> self(obj);
    // Index loop: an operation may add components to the object.
    for (size_t i = 0; self && i < obj.components().size(); ++i) {
        Component* c = obj.components()[i].get();
        const TypeInfo* t = c->typeInfo();
        if (!t) continue;
        const OpInfo* op = t->FindOp(name);
        if (!op) continue;
        // A refused argument is logged and not counted, so with Receiver::Required a second error
        // can follow below.
        if (op->call(t->self(c), arg))
            ++received;
        else
            Log::Error("SendMessage " + std::string(name) + " to " + obj.Path() + ": argument " + ArgToString(arg) +
                       " does not fit " + t->name + "." + std::string(name));
    }
    if (received == 0 && receiver == Receiver::Required && self)
        Log::Error("SendMessage " + std::string(name) + " has no receiver on " + obj.Path());
    return received;
}

bool CallOperation(Component& c, std::string_view name, const Arg& arg) {
    const TypeInfo* t = c.typeInfo();
    const OpInfo* op = t ? t->FindOp(name) : nullptr;
    if (!op) {
        Log::Error("no operation " + std::string(name) + " on " + (t ? t->name : std::string("component")) + " of " +
                   c.gameObject().Path());
        return false;
    }
    if (!op->call(t->self(&c), arg)) {
        Log::Error("operation " + t->name + "." + std::string(name) + " of " + c.gameObject().Path() +
                   " does not take the argument " + ArgToString(arg));
        return false;
    }
    return true;
}

}  // namespace cw
