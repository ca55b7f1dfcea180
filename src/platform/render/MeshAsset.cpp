/*
 * Turns a mesh's JSON document into a MeshAsset and registers that loader as an asset kind.
 * LoadMesh fills the arrays member by member, checks them against each other, and adds flat
 * normals last if none were given.
 */
#include "platform/render/MeshAsset.h"

#include <nlohmann/json.hpp>

#include "platform/content/Content.h"
#include "platform/content/ContentError.h"
#include "platform/content/Reflect.h"

namespace cw {
namespace {

std::unique_ptr<Asset> LoadMesh(Content& content, const std::string& path, const std::string&) {
    const Json& doc = *content.ReadJson(path);
    LoadContext ctx(path, nullptr);
    auto mesh = std::make_unique<MeshAsset>();
    MeshData& m = mesh->data;
    if (!doc.is_object()) ctx.Fail("", "expected an object with \"positions\" and \"indices\"");
    // Members may come in any order, so checks that compare two arrays wait until the loop is
    // done.
    json::ForEachMember(doc, ctx, "", [&](const std::string& key, const Json& v) {
        const std::string p = "/" + key;
        if (key == "positions" || key == "normals") {
            auto& out = key == "positions" ? m.positions : m.normals;
            const size_t n = json::ArraySize(v, ctx, p);
            for (size_t i = 0; i < n; ++i) {
                const auto f = json::GetFloats(json::At(v, i), 3, ctx, p + "/" + std::to_string(i));
                out.emplace_back(f[0], f[1], f[2]);
            }
        } else if (key == "indices") {
            const size_t n = json::ArraySize(v, ctx, p);
            for (size_t i = 0; i < n; ++i) {
                const int idx = json::GetInt(json::At(v, i), ctx, p + "/" + std::to_string(i));
                // Checked before the cast, which would turn -1 into 4294967295.
                if (idx < 0) ctx.Fail(p + "/" + std::to_string(i), "expected an index >= 0");
                m.indices.push_back(static_cast<std::uint32_t>(idx));
            }
        } else {
            ctx.Fail(p, "unknown field \"" + key + "\" (expected positions, indices, normals)");
        }
    });
    // Validate tests both sizes again, but failing here ties the error to the field at fault.
    if (!m.normals.empty() && m.normals.size() != m.positions.size())
        ctx.Fail("/normals", "expected one normal per position");
    if (m.indices.size() % 3 != 0) ctx.Fail("/indices", "expected a multiple of 3 (whole triangles)");
    if (auto why = m.Validate()) ctx.Fail("", *why);
    // Must follow Validate, because MakeFlat looks up positions by index without a range check.
    if (m.normals.empty()) m.MakeFlat();
    return mesh;
}

}  // namespace

void MeshAsset::RegisterKind(TypeRegistry& types) { types.AddAssetKind({"mesh", "meshes", ".json", LoadMesh}); }

}  // namespace cw
