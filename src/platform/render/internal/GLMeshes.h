// The meshes on the GPU by id: vertex arrays with positions and normals, an index buffer, and a
// bounding sphere for culling. Instance attributes 2..7 are enabled on each, to be pointed at the
// instance buffer when drawn.
#pragma once

#include "platform/render/internal/GLApi.h"

#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/render/MeshData.h"
#include "platform/render/RenderFrame.h"

namespace cw::gl {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    Vec3 centre{0};  // bounding sphere in mesh space
    float radius = 0;
};

class GLMeshes {
public:
    GLMeshes() = default;
    ~GLMeshes();
    GLMeshes(const GLMeshes&) = delete;
    GLMeshes& operator=(const GLMeshes&) = delete;

    // Uploads `data` (with normals) as mesh `id`, replacing none: ids are not reused.
    void Upload(MeshId id, const MeshData& data);
    void Remove(MeshId id);
    const GpuMesh* Find(MeshId id) const {
        auto it = meshes_.find(id);
        return it == meshes_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<MeshId, GpuMesh> meshes_;
};

}  // namespace cw::gl
