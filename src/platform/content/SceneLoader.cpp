/*
 * Builds scenes and object trees from JSON and copies existing trees. BuildScene calls BuildObject
 * for each root, which calls itself for children and starts from a CloneTree copy when a template
 * is named. Keys are then applied on top, with components loading through their registered fields.
 * Each step extends a path into the file, so a failure names the exact spot. References inside the
 * file wait in the context until the last object exists, and the scene is handed back with its
 * lifecycle still suspended.
 */
#include "platform/content/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "platform/content/Content.h"
#include "platform/content/Reflect.h"
#include "platform/core/Engine.h"

namespace cw {
namespace {

// The component must have type information, as those from AddComponentOfType do. Fields arrive in
// the key order of the JSON object, which nlohmann sorts by name, so the order written in the file
// has no effect.
void LoadComponentFields(Component& c, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    const TypeInfo& t = *c.typeInfo();
    // The field functions cast their void pointer to the concrete type, so they need the address
    // from self and not the Component pointer.
    void* self = t.self(&c);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const std::string p = path + "/" + key;
        // Both "type" and "enabled" are taken before the field lookup, so a registered field with
        // either name could not be loaded from here.
        if (key == "type") continue;
        if (key == "enabled") {
            c.SetEnabled(json::GetBool(*it, ctx, p));
            continue;
        }
        const FieldInfo* f = t.FindField(key);
        if (!f) ctx.Fail(p, "unknown field \"" + key + "\" of " + t.name);
        f->load(self, *it, ctx, p);
    }
}

const TypeInfo& ComponentType(const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_object()) ctx.Fail(path, "expected a component {\"type\": ...}, got " + json::Describe(j));
    const nlohmann::json* type = json::Member(j, "type");
    if (!type) ctx.Fail(path + "/type", "expected the component's \"type\"");
    const std::string name = json::GetString(*type, ctx, path + "/type");
    const TypeInfo* t = ctx.FindType(name);
    // Record and asset types may be registered too, so a known name is not enough: the kind must
    // be right as well.
    if (!t || t->kind != TypeKind::Component) ctx.Fail(path + "/type", "unknown component type \"" + name + "\"");
    // Each object already has its Transform from creation, and a second one must not be added.
    if (name == "Transform") ctx.Fail(path + "/type", "the Transform is set with position, rotation and scale");
    return *t;
}

// Object-level keys shared by plain objects and template overrides. Returns false for other keys.
bool ApplyObjectKey(SceneObject& obj, const std::string& key, const nlohmann::json& v, LoadContext& ctx,
                    const std::string& p) {
    if (key == "name") {
        obj.name = json::GetString(v, ctx, p);
    } else if (key == "active") {
        obj.SetActive(json::GetBool(v, ctx, p));
    } else if (key == "layer") {
        if (v.is_string()) {
            const std::string n = v.get<std::string>();
            // Without content there is no project to ask, so only "Default" is known and any other
            // name gives -1, which fails below.
            const int l = ctx.content() ? ctx.content()->project().LayerIndex(n) : (n == "Default" ? 0 : -1);
            if (l < 0) ctx.Fail(p, "unknown layer \"" + n + "\"");
            obj.layer = l;
        } else {
            const int l = json::GetInt(v, ctx, p);
            // The range includes both ends: 31 is accepted and 32 fails.
            if (l < 0 || l > 31) ctx.Fail(p, "expected a layer 0..31, got " + json::Describe(v));
            obj.layer = l;
        }
    } else if (key == "tag") {
        obj.tag = json::GetString(v, ctx, p);
    } else if (key == "position") {
        Vec3 pos;
        // Loaded into a local first, so bad data fails before the transform is changed.
        FieldTraits<Vec3>::Load(pos, v, ctx, p);
        obj.transform().SetLocalPosition(pos);
    } else if (key == "rotation") {
        Vec3 e;
        FieldTraits<Vec3>::Load(e, v, ctx, p);
        obj.transform().SetLocalRotation(math::Euler(e));
    } else if (key == "scale") {
        Vec3 s;
        if (v.is_number()) s = Vec3(json::GetFloat(v, ctx, p));
        else FieldTraits<Vec3>::Load(s, v, ctx, p);
        obj.transform().SetLocalScale(s);
    } else {
        return false;
    }
    return true;
}

void ApplyComponents(SceneObject& obj, const nlohmann::json& list, LoadContext& ctx, const std::string& path,
                     bool mergeByType) {
    const size_t n = json::ArraySize(list, ctx, path);
    // Components already claimed by an entry of this list. If a template has two components of one
    // type, the first two entries of that type go to them in order and a third adds a new one.
    // Without this list all three would write to the first.
    std::vector<Component*> used;
    for (size_t i = 0; i < n; ++i) {
        const std::string p = path + "/" + std::to_string(i);
        const TypeInfo& t = ComponentType(list[i], ctx, p);
        Component* target = nullptr;
        if (mergeByType)
            for (auto& c : obj.components())
                if (c->typeInfo() == &t && std::find(used.begin(), used.end(), c.get()) == used.end()) {
                    target = c.get();
                    break;
                }
        if (!target) target = AddComponentOfType(obj, t);
        // New components are recorded as well, or a later entry of the same type would merge into
        // the one just added.
        used.push_back(target);
        LoadComponentFields(*target, list[i], ctx, p);
    }
}

void ApplyOverrides(SceneObject& obj, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    json::ForEachMember(j, ctx, path, [&](const std::string& key, const nlohmann::json& v) {
        const std::string p = path + "/" + key;
        if (ApplyObjectKey(obj, key, v, ctx, p)) return;
        // Always merges, because the target came from a template and has components of its own.
        // Keys such as "children" are refused here, so an override changes a child but can't add
        // objects below it.
        if (key == "components") return ApplyComponents(obj, v, ctx, p, true);
        ctx.Fail(p, "unknown key \"" + key + "\" in an override (expected object keys or components)");
    });
}

}  // namespace

// Returns the finished object, though its references into the same file may still be unset until
// the deferred work has run.
SceneObject* BuildObject(const nlohmann::json& j, Scene& scene, Transform* parent, LoadContext& ctx,
                         const std::string& path) {
    if (!j.is_object()) ctx.Fail(path, "expected an object {\"name\": ...}, got " + json::Describe(j));
    SceneObject* obj = nullptr;
    const bool fromTemplate = j.contains("template");
    if (fromTemplate) {
        const std::string name = json::GetString(j["template"], ctx, path + "/template");
        if (!ctx.content()) ctx.Fail(path + "/template", "templates are not available here");
        // An empty text means the reference is allowed. It is asked before the template is
        // fetched, so a refused name fails with its own reason.
        if (const std::string why = ctx.content()->CheckReference("template", name); !why.empty())
            ctx.Fail(path + "/template", why);
        SceneObject* proto = ctx.content()->Template(name);
        if (!proto) ctx.Fail(path + "/template", "no template \"" + name + "\" (expected content/templates/" + name + ".json)");
        // A new map for each use of a template, so references inside one copy can't end up in
        // another copy.
        CloneContext cc;
        obj = CloneTree(*proto, scene, parent, cc);
    } else {
        // The name is a placeholder that stays if the data gives none.
        obj = scene.CreateObject("Object", parent);
    }
    // Only roots are listed, as a reference path starts with the name of a top object and walks
    // down from there.
    if (!parent) ctx.tops.push_back(obj);

    const nlohmann::json* children = nullptr;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const std::string p = path + "/" + key;
        if (key == "template") continue;
        if (ApplyObjectKey(*obj, key, *it, ctx, p)) continue;
        if (key == "components") {
            ApplyComponents(*obj, *it, ctx, p, fromTemplate);
        } else if (key == "children") {
            // Only remembered here and built after the loop. Keys come sorted, so "children" is
            // met before "overrides"; building at once would let an override path find an added
            // child instead of one from the template.
            children = &*it;
        } else if (key == "overrides" && fromTemplate) {
            // Without a template this key falls through to the unknown-key failure, since there is
            // nothing to override.
            json::ForEachMember(*it, ctx, p, [&](const std::string& childPath, const nlohmann::json& ov) {
                Transform* t = obj->transform().Find(childPath);
                if (!t) ctx.Fail(p + "/" + childPath, "the template has no child \"" + childPath + "\"");
                ApplyOverrides(t->gameObject(), ov, ctx, p + "/" + childPath);
            });
        } else {
            ctx.Fail(p, "unknown key \"" + key + "\" (expected name, active, layer, tag, position, rotation, scale, "
                        "components, children" + std::string(fromTemplate ? ", overrides" : ", template") + ")");
        }
    }
    if (children) {
        const size_t n = json::ArraySize(*children, ctx, path + "/children");
        for (size_t i = 0; i < n; ++i)
            BuildObject((*children)[i], scene, &obj->transform(), ctx, path + "/children/" + std::to_string(i));
    }
    return obj;
}

std::unique_ptr<Scene> BuildScene(const nlohmann::json& doc, const std::string& name, int buildIndex,
                                  const std::string& file, Content* content, Engine* engine) {
    auto scene = std::make_unique<Scene>(engine, name, buildIndex, true);
    // Keeps hooks from running on half-built objects. It is not resumed here: the caller does that
    // once the scene is in place.
    scene->SuspendLifecycle();
    LoadContext ctx(file, content);
    if (!doc.is_object()) ctx.Fail("", "expected a scene {\"objects\": [...]}");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects") ctx.Fail("/" + it.key(), "unknown key \"" + it.key() + "\" (expected \"objects\")");
    const nlohmann::json* objects = json::Member(doc, "objects");
    if (!objects) ctx.Fail("/objects", "expected the scene's \"objects\"");
    const size_t n = json::ArraySize(*objects, ctx, "/objects");
    for (size_t i = 0; i < n; ++i) BuildObject((*objects)[i], *scene, nullptr, ctx, "/objects/" + std::to_string(i));
    // Runs after the last root is built, so an object can refer to one that comes later in the
    // file.
    for (size_t i = 0; i < ctx.deferred.size(); ++i) ctx.deferred[i]();
    return scene;
}

namespace {
// First pass of a clone: creates objects and components without their field values, and enters
// each in the map. Parents come before their children in pairs.
SceneObject* CloneObjects(const SceneObject& src, Scene& dst, Transform* parent, CloneContext& ctx,
                          std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs) {
    SceneObject* obj = dst.CreateObject(src.name, parent);
    obj->layer = src.layer;
    obj->tag = src.tag;
    obj->transform().SetLocalPose(src.transform().localPosition(), src.transform().localRotation());
    obj->transform().SetLocalScale(src.transform().localScale());
    ctx.Add(&src, obj);
    ctx.Add(&src.transform(), &obj->transform());
    // Starts at 1 because the first component is the Transform, whose pose and scale were copied
    // by hand above.
    for (size_t i = 1; i < src.components().size(); ++i) {
        const Component& c = *src.components()[i];
        if (!c.typeInfo()) continue;  // unregistered (test-only) components are not cloned
        // The second pass matches components by position, so this has to add exactly one component
        // for each call.
        Component* copy = AddComponentOfType(*obj, *c.typeInfo());
        ctx.Add(&c, copy);
    }
    pairs.emplace_back(&src, obj);
    for (Transform* ch : src.transform().children()) CloneObjects(ch->gameObject(), dst, &obj->transform(), ctx, pairs);
    // Only the inactive state is written, which relies on new objects starting active.
    if (!src.activeSelf()) obj->SetActive(false);
    return obj;
}
}  // namespace

SceneObject* CloneTree(const SceneObject& src, Scene& dst, Transform* parent, CloneContext& ctx) {
    // Suspensions have to nest: during BuildScene the scene is already suspended and must stay so
    // after the resume at the end of this function.
    dst.SuspendLifecycle();
    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
    SceneObject* root = CloneObjects(src, dst, parent, ctx, pairs);
    // Fields are copied only when the whole tree is in the map. A parent's field may point to a
    // child, which did not exist yet when the parent was created.
    for (auto& [s, d] : pairs) {
        size_t di = 1;
        for (size_t i = 1; i < s->components().size(); ++i) {
            const Component& sc = *s->components()[i];
            if (!sc.typeInfo()) continue;
            // Skipped components leave no gap in the copy, so it has an index of its own. If the
            // source holds Transform, A, an unregistered one and B, the copy holds Transform, A
            // and B, and source index 3 pairs with copy index 2.
            Component& dc = *d->components()[di++];
            const TypeInfo& t = *sc.typeInfo();
            const void* sp = t.self(const_cast<Component*>(&sc));
            void* dp = t.self(&dc);
            for (auto& f : t.fields) f.copy(sp, dp, ctx);
            if (!sc.enabled()) dc.SetEnabled(false);
        }
    }
    dst.ResumeLifecycle();
    return root;
}

}  // namespace cw
