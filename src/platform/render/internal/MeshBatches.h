// The mesh draws of a frame as instanced batches: culled against the camera (and, for shadow
// casters, the light), opaque ones grouped by mesh, blended ones far to near, one batch per run
// of one mesh, with every instance in one buffer.
#pragma once

#include "platform/render/internal/GLApi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/internal/CameraMath.h"
#include "platform/render/internal/GLMeshes.h"

namespace cw::gl {

// A colour as linear rgb, for lighting.
inline Vec3 Linear(const Color& c) {
    auto f = [](float v) { return std::pow(std::clamp(v, 0.0f, 1.0f), 2.2f); };
    return {f(c.r), f(c.g), f(c.b)};
}

class MeshBatches {
public:
    MeshBatches();
    ~MeshBatches();
    MeshBatches(const MeshBatches&) = delete;
    MeshBatches& operator=(const MeshBatches&) = delete;

    struct Batch {
        const GpuMesh* mesh;
        GLsizei first, count;  // in the instance buffer
    };

    // The frame's batches; the casters only with a shadow fit. Uploads the instances.
    void Build(const RenderFrame& f, const GLMeshes& meshes, const CameraMatrices& cam, const ShadowFit* shadow,
               RenderStats& stats);
    // Draws `batches` with the current program (a shadow pass counts its calls apart).
    void Draw(const std::vector<Batch>& batches, bool shadowPass, RenderStats& stats) const;

    std::vector<Batch> opaque, transparent, casters;

private:
    // One mesh instance as the vertex shader reads it.
    struct Instance {
        float model[16];
        float color[4];     // linear rgb, alpha
        float emission[4];  // linear rgb, receives shadows
    };
    void Emit(const RenderFrame& f, const GLMeshes& meshes, std::vector<Batch>& out);

    GLuint buffer_ = 0;
    // Per-frame scratch, kept to reuse its storage.
    std::vector<Instance> instances_;
    std::vector<std::pair<float, std::size_t>> order_;
};

}  // namespace cw::gl
