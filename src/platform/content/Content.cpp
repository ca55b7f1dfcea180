/*
 * Turns names into files below the content root and files into cached objects: parsed JSON,
 * template prototypes, file assets and data assets. Template, LoadAsset and LoadResource share one
 * pattern: look in the cache, return null if there is no file, build, and cache only after
 * success. JSON-based content is parsed through ReadJson, whose cache has a lock so that workers
 * can fill it early with PrefetchTemplates. The other caches have no lock, so building must stay
 * on one thread.
 */
#include "platform/content/Content.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"
#include "platform/content/DataAsset.h"
#include "platform/content/JsonFile.h"
#include "platform/content/Reflect.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace cw {

Content::Content(Engine& engine, const TypeRegistry& types, std::string root)
    : engine_(engine), types_(types), root_(std::move(root)) {
    // These defaults last only when the root is empty; otherwise the parsed project.json replaces
    // the whole object.
    project_.layers[0] = "Default";
    project_.collisionMask.fill(0xffffffffu);
    if (root_.empty()) return;
    const std::string file = root_ + "/project.json";
    project_ = ProjectSettings::Parse(*ReadJson(file), file);
}

Content::~Content() = default;

std::string Content::ScenePath(const std::string& sceneName) const { return root_ + "/scenes/" + sceneName + ".json"; }
std::string Content::TemplatePath(const std::string& name) const { return root_ + "/templates/" + name + ".json"; }

// A name the file system cannot take (too long, a NUL) is simply no file.
bool Content::HasTemplateFile(const std::string& name) const {
    // With an error code the check answers false where it would otherwise throw.
    std::error_code ec;
    return loaded() && fs::is_regular_file(TemplatePath(name), ec);
}

// The tests run from general to specific, and each relies on those before it. Templates are done
// after the NUL test; assets also need a known kind and a name. For "clip/" the slash is at 4 and
// the size is 5, so the name is missing.
std::string Content::CheckReference(const std::string& kind, const std::string& name) const {
    const std::string an = kind == "asset" ? "an " : "a ";
    if (name.empty()) return "an empty " + kind + " name";
    if (name.size() > kMaxNameLength)
        return an + kind + " name of " + std::to_string(name.size()) + " characters (at most " +
               std::to_string(kMaxNameLength) + ")";
    if (name.find('\0') != std::string::npos) return an + kind + " name with a NUL character";
    if (kind != "asset") return "";
    const size_t slash = name.find('/');
    if (slash == std::string::npos) return "asset \"" + name + "\": expected \"kind/name\"";
    const std::string k = name.substr(0, slash);
    if (!types_.FindAssetKind(k)) return "asset \"" + name + "\": unknown asset kind \"" + k + "\"";
    if (slash + 1 == name.size()) return "asset \"" + name + "\": expected a name after \"" + k + "/\"";
    return "";
}

std::shared_ptr<const nlohmann::json> Content::ReadJson(const std::string& path) {
    {
        // The lock is not held while the file is read, so other threads can use the cache
        // meanwhile. Two threads may parse the same file; emplace then keeps the first result and
        // both return it.
        std::lock_guard lock(jsonMutex_);
        auto it = json_.find(path);
        if (it != json_.end()) return it->second;
    }
    auto shared = std::make_shared<const nlohmann::json>(JsonFile::Read(path));
    std::lock_guard lock(jsonMutex_);
    return json_.emplace(path, shared).first->second;
}

// A work list rather than recursion: documents are bounded in depth, chains of templates are not.
void Content::PrefetchTemplates(const nlohmann::json& doc, std::set<std::string>& seen) {
    std::vector<const nlohmann::json*> todo{&doc};
    std::vector<std::shared_ptr<const nlohmann::json>> held;  // keeps prefetched files alive while walked
    while (!todo.empty()) {
        const nlohmann::json& j = *todo.back();
        todo.pop_back();
        if (j.is_object()) {
            auto it = j.find("template");
            if (it != j.end() && it->is_string()) {
                const std::string name = it->get<std::string>();
                // `seen` ends the walk when templates refer to each other in a circle, since each
                // name is followed once. A name without a file is passed over without an error.
                if (seen.insert(name).second && HasTemplateFile(name)) {
                    held.push_back(ReadJson(TemplatePath(name)));
                    todo.push_back(held.back().get());
                }
            }
            for (auto& v : j) todo.push_back(&v);
        } else if (j.is_array()) {
            for (auto& v : j) todo.push_back(&v);
        }
    }
}

SceneObject* Content::Template(const std::string& name) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second;
    if (!HasTemplateFile(name)) return nullptr;
    const std::string file = TemplatePath(name);
    // `building_` holds the templates whose build is still under way, so meeting one again means a
    // cycle. With 32 under way, the next one is refused.
    if (building_.count(name)) throw ContentError(file + ": /: the template contains itself");
    if (building_.size() >= kMaxTemplateNesting)
        throw ContentError(file + ": /: templates nest more than " + std::to_string(kMaxTemplateNesting) + " deep");
    building_.insert(name);
    // Removes the name on every way out, exceptions included; a leftover name would make a later
    // attempt report a false cycle.
    struct Done {
        std::set<std::string>& b;
        std::string n;
        ~Done() { b.erase(n); }
    } done{building_, name};

    auto doc = ReadJson(file);
    Scene& protos = engine_.prototypes();
    LoadContext ctx(file, this);
    SceneObject* root = BuildObject(*doc, protos, nullptr, ctx, "");
    if (doc->contains("name") && (*doc)["name"] != name) {
        // The prototype is already in the prototype scene, so it has to be removed before the
        // error is raised; the same holds when a deferred step throws.
        protos.DestroyNow(*root);
        ctx.Fail("/name", "a template's root is named like its file: expected \"" + name + "\"");
    }
    root->name = name;
    try {
        for (size_t i = 0; i < ctx.deferred.size(); ++i) ctx.deferred[i]();
    } catch (...) {
        protos.DestroyNow(*root);
        throw;
    }
    // Cached only after the deferred steps succeeded, so a failed build is never handed out later.
    templates_[name] = root;
    return root;
}

Asset* Content::LoadAsset(const std::string& id) {
    auto it = assets_.find(id);
    if (it != assets_.end()) return it->second.get();
    // This check guarantees what the next lines rely on: the slash exists and the kind is
    // registered, so `k` is not null.
    if (const std::string why = CheckReference("asset", id); !why.empty()) throw ContentError(why);
    const size_t slash = id.find('/');
    const std::string name = id.substr(slash + 1);
    const AssetKind* k = types_.FindAssetKind(id.substr(0, slash));
    // With kind "clip" stored in "audio" as ".wav", the id "clip/door" becomes audio/door.wav
    // below the root.
    const std::string path = root_ + "/" + k->directory + "/" + name + k->extension;
    std::error_code ec;
    // A missing file is not remembered, so a later call looks on disk again.
    if (!loaded() || !fs::is_regular_file(path, ec)) return nullptr;
    auto asset = k->load(*this, path, name);
    asset->name = name;
    Asset* raw = asset.get();
    assets_[id] = std::move(asset);
    return raw;
}

DataAsset* Content::LoadResource(const std::string& name) {
    auto it = resources_.find(name);
    if (it != resources_.end()) return it->second.get();
    const std::string file = root_ + "/resources/" + name + ".json";
    std::error_code ec;
    if (!loaded() || !fs::is_regular_file(file, ec)) return nullptr;
    auto doc = ReadJson(file);
    LoadContext ctx(file, this);
    if (!doc->is_object() || !doc->contains("class")) ctx.Fail("/class", "expected the asset's \"class\"");
    const std::string cls = json::GetString((*doc)["class"], ctx, "/class");
    const TypeInfo* t = types_.Find(cls);
    if (!t || t->kind != TypeKind::DataAsset) ctx.Fail("/class", "unknown data asset class \"" + cls + "\"");
    auto asset = t->createAsset();
    asset->name = name;
    void* self = t->self(asset.get());
    // The class name chose the type and is not a field. Any other key must match a field, so a
    // misspelled one is an error and not silently dropped.
    for (auto f = doc->begin(); f != doc->end(); ++f) {
        if (f.key() == "class") continue;
        const FieldInfo* fi = t->FindField(f.key());
        if (!fi) ctx.Fail("/" + f.key(), "unknown field \"" + f.key() + "\" of " + cls);
        fi->load(self, *f, ctx, "/" + f.key());
    }
    // Deferred steps run once all fields are loaded and before caching. If one throws, the asset
    // is freed with its unique_ptr.
    for (size_t i = 0; i < ctx.deferred.size(); ++i) ctx.deferred[i]();
    DataAsset* raw = asset.get();
    resources_[name] = std::move(asset);
    return raw;
}

void Content::ValidateAll(Engine* engine) {
    if (!loaded()) return;
    std::error_code ec;
    std::vector<std::string> resources;
    // With the error code a missing resources directory gives an empty loop.
    for (const auto& f : fs::directory_iterator(root_ + "/resources", ec))
        if (f.path().extension() == ".json") resources.push_back(f.path().stem().string());
    // Directory order is unspecified; sorting makes the same mistake come up first on every run.
    std::sort(resources.begin(), resources.end());
    for (const std::string& name : resources) LoadResource(name);
    // Built once and dropped without running any hook; what they use stays cached.
    for (const std::string& scene : project_.scenes) {
        const std::string file = ScenePath(scene);
        BuildScene(*ReadJson(file), scene, project_.SceneIndex(scene), file, this, engine);
    }
}

// Turns a ContentError into a log entry and null, so a caller cannot tell a bad file from an
// absent one except by the log. Other exceptions pass through.
DataAsset* LoadResource(const std::string& name) {
    try {
        return Content::Of(Engine::Get()).LoadResource(name);
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

}  // namespace cw
