// File assets referenced as {"asset": "kind/name"}: clips, meshes, animator controllers.
// Each kind registers where its files live and how to load one (TypeRegistry::AddAssetKind).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.h"

namespace cw {

class Content;

class Asset : public Object {
public:
    std::string name;
};

struct AssetKind {
    std::string kind;       // "clip"
    std::string directory;  // below the content root: "audio"
    std::string extension;  // ".wav"
    // Loads the file at `path` (JSON through `content`, which caches it); throws ContentError
    // naming the file and place on bad data.
    std::function<std::unique_ptr<Asset>(Content& content, const std::string& path, const std::string& name)> load;
};

}  // namespace cw
