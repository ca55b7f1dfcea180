// Building object trees from JSON, and cloning trees with reference remapping.
//
// Object:  {"name", "active", "layer" (number or name), "tag", "position", "rotation" (Euler
//           degrees), "scale", "components": [{"type": "T", "enabled": bool, field...}],
//           "children": [object...]}
// Nested:  {"template": "NAME", ...object keys as overrides, "components" (merged by type),
//           "children" (added), "overrides": {"Child/Path": {object keys, "components"}}}
// Scene:   {"objects": [object...]}
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/ReflectFwd.h"
#include "platform/core/Scene.h"

namespace cw {

class Content;

// Builds one object (and its subtree) under `parent`. Lifecycle hooks do not run while the
// scene's lifecycle is suspended; the caller resumes it.
SceneObject* BuildObject(const nlohmann::json& j, Scene& scene, Transform* parent, LoadContext& ctx,
                         const std::string& path);

// Builds a whole scene file into a new live scene whose lifecycle is still suspended.
std::unique_ptr<Scene> BuildScene(const nlohmann::json& doc, const std::string& name, int buildIndex,
                                  const std::string& file, Content* content, Engine* engine);

// Copies `src` and its subtree into `dst` under `parent` (local pose kept), with every registered
// field; references into the copied tree point at the copies. Lifecycle is left to the caller.
SceneObject* CloneTree(const SceneObject& src, Scene& dst, Transform* parent, CloneContext& ctx);

}  // namespace cw
