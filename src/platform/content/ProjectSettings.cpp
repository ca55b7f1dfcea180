/*
 * Turns the parsed project document into a ProjectSettings value and answers lookups of layers and
 * scenes by name. Parse walks the document's members once, handing nested pieces to small helpers
 * that take the JSON path so far and extend it by key or index, so an error can name its exact
 * place. Whatever refers to another part of the document is checked only after that walk, because
 * members may come in either order. The LayerMask functions then read the finished settings
 * through the engine's Content.
 */
#include "platform/content/ProjectSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/content/Content.h"
#include "platform/content/Reflect.h"
#include "platform/core/Engine.h"

namespace cw {

// Scans from slot 0, so when two slots share a name the lower index wins. Slots without a name are
// skipped, which makes an empty `name` give -1 instead of matching the first unused slot.
int ProjectSettings::LayerIndex(const std::string& name) const {
    for (int i = 0; i < 32; ++i)
        if (!layers[i].empty() && layers[i] == name) return i;
    return -1;
}

// The index is the position in the project's scene list; a name listed twice gives its first
// position.
int ProjectSettings::SceneIndex(const std::string& name) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == name) return static_cast<int>(i);
    return -1;
}

namespace {
// Appends each element's index to the path, so a bad third entry of "/scenes" is reported at
// "/scenes/2".
std::vector<std::string> Strings(const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    std::vector<std::string> out;
    const size_t n = json::ArraySize(j, ctx, path);
    for (size_t i = 0; i < n; ++i) out.push_back(json::GetString(j[i], ctx, path + "/" + std::to_string(i)));
    return out;
}

InputBinding Binding(const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    InputBinding b;
    json::ForEachMember(j, ctx, path, [&](const std::string& k, const nlohmann::json& v) {
        const std::string p = path + "/" + k;
        if (k == "name")
            b.name = json::GetString(v, ctx, p);
        else if (k == "keys" || k == "positive")
            b.positive = Strings(v, ctx, p);
        else if (k == "negative")
            b.negative = Strings(v, ctx, p);
        else if (k == "controller")
            b.controller = Strings(v, ctx, p);
        else if (k == "controllerNegative")
            b.controllerNegative = Strings(v, ctx, p);
        else if (k == "invertController")
            b.invertController = json::GetBool(v, ctx, p);
        else
            ctx.Fail(p, "unknown key \"" + k +
                            "\" (expected name, keys, positive, negative, controller, controllerNegative, "
                            "invertController)");
    });
    // Checked after the walk, so that a missing "name" and an empty one are both refused.
    // Navigation finds bindings by this name.
    if (b.name.empty()) ctx.Fail(path + "/name", "expected a name");
    return b;
}

// The navigation's inputs: each names an axis or a button of the input lists.
struct NavigationInput {
    const char* key;
    // A pointer to member, so that one table serves both to store the name in Navigation and to
    // read it back in Parse's final check.
    std::string UINavigationBindings::*name;
    // Selects the list the name is looked up in: true for the axes, false for the buttons.
    bool axis;
};
constexpr NavigationInput kNavigationInputs[] = {{"horizontal", &UINavigationBindings::horizontal, true},
                                                 {"vertical", &UINavigationBindings::vertical, true},
                                                 {"submit", &UINavigationBindings::submit, false},
                                                 {"cancel", &UINavigationBindings::cancel, false}};

// Stores the names without checking that they exist, since the input lists may not have been read
// yet; Parse does that at its end. A key left out keeps its empty name.
UINavigationBindings Navigation(const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    UINavigationBindings n;
    json::ForEachMember(j, ctx, path, [&](const std::string& k, const nlohmann::json& v) {
        const std::string p = path + "/" + k;
        const auto* in = std::find_if(std::begin(kNavigationInputs), std::end(kNavigationInputs),
                                      [&](const NavigationInput& i) { return k == i.key; });
        if (in == std::end(kNavigationInputs))
            ctx.Fail(p, "unknown key \"" + k + "\" (expected horizontal, vertical, submit, cancel)");
        else
            n.*in->name = json::GetString(v, ctx, p);
    });
    return n;
}
}  // namespace

ProjectSettings ProjectSettings::Parse(const nlohmann::json& j, const std::string& file) {
    LoadContext ctx(file, nullptr);
    ProjectSettings s;
    // Every bit set means that every pair of layers touches; "ignoreCollisions" can only clear
    // bits from here.
    s.collisionMask.fill(0xffffffffu);
    // Holds when the document has no "layers"; otherwise the first entry of that list replaces it.
    s.layers[0] = "Default";
    // Points at the "ignoreCollisions" value while the walk goes on; it is used only within this
    // call, while `j` is alive.
    const nlohmann::json* ignore = nullptr;
    json::ForEachMember(j, ctx, "", [&](const std::string& key, const nlohmann::json& v) {
        const std::string p = "/" + key;
        if (key == "scenes") {
            s.scenes = Strings(v, ctx, p);
        } else if (key == "layers") {
            const size_t n = json::ArraySize(v, ctx, p);
            // Must come before the loop, which writes into an array of exactly 32 slots.
            if (n > 32) ctx.Fail(p, "expected at most 32 layers");
            for (size_t i = 0; i < n; ++i) s.layers[i] = json::GetString(v[i], ctx, p + "/" + std::to_string(i));
        } else if (key == "tags") {
            s.tags = Strings(v, ctx, p);
        } else if (key == "ignoreCollisions") {
            ignore = &v;
        } else if (key == "input") {
            json::ForEachMember(v, ctx, p, [&](const std::string& k, const nlohmann::json& list) {
                const std::string lp = p + "/" + k;
                if (k == "navigation") {
                    s.input.navigation = Navigation(list, ctx, lp);
                    return;
                }
                if (k != "buttons" && k != "axes") ctx.Fail(lp, "expected \"buttons\", \"axes\" or \"navigation\"");
                const size_t n = json::ArraySize(list, ctx, lp);
                for (size_t i = 0; i < n; ++i)
                    (k == "buttons" ? s.input.buttons : s.input.axes)
                        .push_back(Binding(list[i], ctx, lp + "/" + std::to_string(i)));
            });
        } else if (key == "quality") {
            json::ForEachMember(v, ctx, p, [&](const std::string& k, const nlohmann::json& q) {
                const std::string qp = p + "/" + k;
                // The range is checked at the end, as "levels" may not have been read yet.
                if (k == "default") {
                    s.defaultQuality = json::GetInt(q, ctx, qp);
                } else if (k == "levels") {
                    const size_t n = json::ArraySize(q, ctx, qp);
                    for (size_t i = 0; i < n; ++i) {
                        // Starts from the defaults of QualityLevel, so a level that gives only a
                        // name still gets a shadowResolution of 1024 and 4 msaa samples.
                        QualityLevel l;
                        const std::string lp = qp + "/" + std::to_string(i);
                        json::ForEachMember(q[i], ctx, lp, [&](const std::string& f, const nlohmann::json& fv) {
                            if (f == "name")
                                l.name = json::GetString(fv, ctx, lp + "/" + f);
                            else if (f == "shadowResolution")
                                l.shadowResolution = json::GetInt(fv, ctx, lp + "/" + f);
                            else if (f == "shadowDistance")
                                l.shadowDistance = json::GetFloat(fv, ctx, lp + "/" + f);
                            else if (f == "renderScale")
                                l.renderScale = json::GetFloat(fv, ctx, lp + "/" + f);
                            else if (f == "msaa")
                                l.msaa = json::GetInt(fv, ctx, lp + "/" + f);
                            else
                                ctx.Fail(lp + "/" + f, "unknown quality setting \"" + f + "\"");
                        });
                        s.qualityLevels.push_back(l);
                    }
                } else {
                    ctx.Fail(qp, "expected \"levels\" or \"default\"");
                }
            });
        } else {
            ctx.Fail(p, "unknown key \"" + key + "\"");
        }
    });
    if (ignore) {
        // Pairs of layer names that never touch; read after the layer names whatever the key order.
        const std::string p = "/ignoreCollisions";
        const auto& v = *ignore;
        const size_t n = json::ArraySize(v, ctx, p);
        for (size_t i = 0; i < n; ++i) {
            const std::string ip = p + "/" + std::to_string(i);
            auto pair = Strings(v[i], ctx, ip);
            if (pair.size() != 2) ctx.Fail(ip, "expected a pair of layer names");
            // Both indices must be known before the masks are touched, as -1 would index outside
            // the array and be an invalid shift.
            const int a = s.LayerIndex(pair[0]), b = s.LayerIndex(pair[1]);
            if (a < 0) ctx.Fail(ip + "/0", "unknown layer \"" + pair[0] + "\"");
            if (b < 0) ctx.Fail(ip + "/1", "unknown layer \"" + pair[1] + "\"");
            // Both directions are cleared to keep the matrix symmetric, so LayersCollide(a, b)
            // equals LayersCollide(b, a). For layers 0 and 3, mask 0 becomes 0xfffffff7 and mask 3
            // becomes 0xfffffffe. A layer paired with itself loses its own bit and no longer
            // touches its own kind.
            s.collisionMask[a] &= ~(1u << b);
            s.collisionMask[b] &= ~(1u << a);
        }
    }
    // The navigation names what the input lists define, whatever the key order.
    for (const NavigationInput& in : kNavigationInputs) {
        const std::string& name = s.input.navigation.*in.name;
        const std::vector<InputBinding>& list = in.axis ? s.input.axes : s.input.buttons;
        // An empty name leaves that input off and passes; any other must match a binding in the
        // list chosen above, so a button's name given for "horizontal" fails unless an axis has it
        // too.
        if (!name.empty() && std::none_of(list.begin(), list.end(), [&](const InputBinding& b) { return b.name == name; }))
            ctx.Fail(std::string("/input/navigation/") + in.key,
                     std::string("no ") + (in.axis ? "axis" : "button") + " is named \"" + name + "\"");
    }
    if (s.scenes.empty()) ctx.Fail("/scenes", "expected at least one scene (index 0 is the main menu)");
    // With three levels the default may be 0 to 2. Without levels there is nothing to index, and
    // the value is not checked.
    if (!s.qualityLevels.empty() && (s.defaultQuality < 0 || s.defaultQuality >= int(s.qualityLevels.size())))
        ctx.Fail("/quality/default", "expected an index into the quality levels");
    return s;
}

int LayerMask::NameToLayer(Engine& engine, const std::string& name) {
    // Without a content root there are no layer names to read, so only "Default" resolves, to the
    // same slot 0 that Parse gives it.
    if (!Content::Of(engine).loaded()) return name == "Default" ? 0 : -1;
    return Content::Of(engine).project().LayerIndex(name);
}

// Sets one bit per known name: layers 0 and 3 give 1 | 8 = 9. Repeated names change nothing.
uint32_t LayerMask::GetMask(Engine& engine, std::initializer_list<const char*> names) {
    uint32_t m = 0;
    for (const char* n : names) {
        const int l = NameToLayer(engine, n);
        // Unknown names are skipped silently, which also keeps -1 out of the shift; if none is
        // known the mask is 0 and contains no layer.
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

}  // namespace cw
