#include "platform/content/Content.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"
#include "platform/content/DataAsset.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace cw {

Content::Content(Engine& engine, const TypeRegistry& types, std::string root)
    : engine_(engine), types_(types), root_(std::move(root)) {
    project_.layers[0] = "Default";
    project_.collisionMask.fill(0xffffffffu);
    if (root_.empty()) return;
    const std::string file = root_ + "/project.json";
    project_ = ProjectSettings::Parse(*ReadJson(file), file);
}

Content::~Content() = default;

std::string Content::ScenePath(const std::string& sceneName) const { return root_ + "/scenes/" + sceneName + ".json"; }
std::string Content::TemplatePath(const std::string& name) const { return root_ + "/templates/" + name + ".json"; }

bool Content::HasTemplateFile(const std::string& name) const {
    return loaded() && fs::exists(TemplatePath(name));
}

std::shared_ptr<const nlohmann::json> Content::ReadJson(const std::string& path) {
    {
        std::lock_guard lock(jsonMutex_);
        auto it = json_.find(path);
        if (it != json_.end()) return it->second;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path + ": cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Turn the byte offset into line:column for the designer.
        size_t line = 1, col = 1;
        for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') ++line, col = 1;
            else ++col;
        }
        std::string what = e.what();
        const size_t colon = what.find("syntax error");
        throw ContentError(path + ": line " + std::to_string(line) + ", column " + std::to_string(col) + ": " +
                           (colon == std::string::npos ? what : what.substr(colon)));
    }
    auto shared = std::make_shared<const nlohmann::json>(std::move(doc));
    std::lock_guard lock(jsonMutex_);
    return json_.emplace(path, shared).first->second;
}

void Content::PrefetchTemplates(const nlohmann::json& doc, std::set<std::string>& seen) {
    if (doc.is_object()) {
        auto it = doc.find("template");
        if (it != doc.end() && it->is_string()) {
            const std::string name = it->get<std::string>();
            if (seen.insert(name).second && HasTemplateFile(name)) PrefetchTemplates(*ReadJson(TemplatePath(name)), seen);
        }
        for (auto& [k, v] : doc.items()) PrefetchTemplates(v, seen);
    } else if (doc.is_array()) {
        for (auto& v : doc) PrefetchTemplates(v, seen);
    }
}

SceneObject* Content::Template(const std::string& name) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second;
    if (!HasTemplateFile(name)) return nullptr;
    const std::string file = TemplatePath(name);
    if (building_.count(name)) throw ContentError(file + ": /: the template contains itself");
    building_.insert(name);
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
    templates_[name] = root;
    return root;
}

Asset* Content::LoadAsset(const std::string& id) {
    auto it = assets_.find(id);
    if (it != assets_.end()) return it->second.get();
    const size_t slash = id.find('/');
    if (slash == std::string::npos) throw ContentError("asset \"" + id + "\": expected \"kind/name\"");
    const std::string kind = id.substr(0, slash), name = id.substr(slash + 1);
    const AssetKind* k = types_.FindAssetKind(kind);
    if (!k) throw ContentError("asset \"" + id + "\": unknown asset kind \"" + kind + "\"");
    const std::string path = root_ + "/" + k->directory + "/" + name + k->extension;
    if (!loaded() || !fs::exists(path)) return nullptr;
    auto asset = k->load(path, name);
    asset->name = name;
    Asset* raw = asset.get();
    assets_[id] = std::move(asset);
    return raw;
}

DataAsset* Content::LoadResource(const std::string& name) {
    auto it = resources_.find(name);
    if (it != resources_.end()) return it->second.get();
    const std::string file = root_ + "/resources/" + name + ".json";
    if (!loaded() || !fs::exists(file)) return nullptr;
    auto doc = ReadJson(file);
    LoadContext ctx(file, this);
    if (!doc->is_object() || !doc->contains("class")) ctx.Fail("/class", "expected the asset's \"class\"");
    const std::string cls = json::GetString((*doc)["class"], ctx, "/class");
    const TypeInfo* t = types_.Find(cls);
    if (!t || t->kind != TypeKind::DataAsset) ctx.Fail("/class", "unknown data asset class \"" + cls + "\"");
    auto asset = t->createAsset();
    asset->name = name;
    void* self = t->self(asset.get());
    for (auto f = doc->begin(); f != doc->end(); ++f) {
        if (f.key() == "class") continue;
        const FieldInfo* fi = t->FindField(f.key());
        if (!fi) ctx.Fail("/" + f.key(), "unknown field \"" + f.key() + "\" of " + cls);
        fi->load(self, *f, ctx, "/" + f.key());
    }
    for (size_t i = 0; i < ctx.deferred.size(); ++i) ctx.deferred[i]();
    DataAsset* raw = asset.get();
    resources_[name] = std::move(asset);
    return raw;
}

DataAsset* LoadResource(const std::string& name) {
    try {
        return Content::Of(Engine::Get()).LoadResource(name);
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

}  // namespace cw
