// Content: the content root on disk, the project settings, templates (inert prototypes built once),
// file assets and data assets. Everything loaded stays for the life of the engine.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/ProjectSettings.h"
#include "platform/core/Engine.h"

namespace cw {

class Asset;
class DataAsset;
class Engine;
class SceneObject;
class TypeRegistry;

class Content : public EngineSystem {
public:
    // Longer names cannot be file names on common file systems.
    static constexpr size_t kMaxNameLength = 200;
    static constexpr size_t kMaxTemplateNesting = 32;

    // Empty root: no files, default project settings. Templates are built into the engine's
    // prototype scene with the types of `types`.
    Content(Engine& engine, const TypeRegistry& types, std::string root);
    ~Content() override;
    static Content& Of(Engine& engine) { return engine.Require<Content>(); }

    const TypeRegistry& types() const { return types_; }

    bool loaded() const { return !root_.empty(); }
    const std::string& root() const { return root_; }
    const ProjectSettings& project() const { return project_; }
    void SetProject(ProjectSettings p) { project_ = std::move(p); }  // tests

    // The prototype of content/templates/NAME.json, built on first use; null when there is no such
    // file. Throws ContentError on a bad file.
    SceneObject* Template(const std::string& name);
    bool HasTemplateFile(const std::string& name) const;
    // A file asset "kind/name"; throws ContentError on a bad file or unknown kind, null when absent.
    Asset* LoadAsset(const std::string& id);
    // content/resources/NAME.json; null when absent; throws ContentError on a bad file.
    DataAsset* LoadResource(const std::string& name);

    // Why a template ("template") or asset ("asset", "kind/name") reference cannot name a file, or
    // "" when it can; for errors that name the referring file and place.
    std::string CheckReference(const std::string& kind, const std::string& name) const;
    // Loads every data asset under resources/ and builds every scene of the project once, so a
    // mistake anywhere the game reaches stops the start. Throws ContentError.
    void ValidateAll(Engine* engine);

    std::string ScenePath(const std::string& sceneName) const;
    std::string TemplatePath(const std::string& name) const;

    // Parsed JSON of a file, cached; thread-safe so that async loads can parse on a worker.
    // Throws ContentError for a missing or malformed file.
    std::shared_ptr<const nlohmann::json> ReadJson(const std::string& path);
    // Parses every template that `doc` refers to (transitively) into the cache; worker-thread safe.
    void PrefetchTemplates(const nlohmann::json& doc, std::set<std::string>& seen);

private:
    Engine& engine_;
    const TypeRegistry& types_;
    std::string root_;
    ProjectSettings project_;
    std::mutex jsonMutex_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> json_;
    std::map<std::string, SceneObject*> templates_;
    std::set<std::string> building_;
    std::map<std::string, std::unique_ptr<Asset>> assets_;
    std::map<std::string, std::unique_ptr<DataAsset>> resources_;
};

}  // namespace cw
