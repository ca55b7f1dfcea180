/*
 * Turns a frame's mesh draws into three lists of instanced batches that share one instance buffer.
 * Build culls and sorts draw indices in `order_`, and Emit turns that order into instances and
 * batches, once per list. The buffer is uploaded after the last Emit, and Draw then reads it by
 * each batch's offset, so Build has to run before Draw. Batches hold mesh pointers, which must
 * stay valid until they are drawn.
 */
#include "platform/render/internal/MeshBatches.h"

#include <glm/gtc/type_ptr.hpp>

namespace cw::gl {
namespace {

// The longest of the three axis columns, used to grow a bounding radius. Columns of length 1, 2
// and 3 give 3, so a radius of 0.5 becomes 1.5 and still encloses the stretched mesh.
float MaxScale(const Mat4& m) {
    return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                               glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

// Stable, so draws with equal keys keep their order in the frame.
void SortByKey(std::vector<std::pair<float, std::size_t>>& order) {
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

}  // namespace

MeshBatches::MeshBatches() { glGenBuffers(1, &buffer_); }
MeshBatches::~MeshBatches() { glDeleteBuffers(1, &buffer_); }

// Appends the draws listed in `order_` (sorted so that equal meshes are adjacent where the order
// allows) as instances, one batch per run of one mesh.
void MeshBatches::Emit(const RenderFrame& f, const GLMeshes& meshes, std::vector<Batch>& out) {
    // `instances_` is not cleared here, as the three lists follow one another in it: after 5
    // opaque and 2 blended instances the first caster batch starts at 7.
    out.clear();
    for (const auto& [key, index] : order_) {
        const MeshDraw& d = f.meshes[index];
        const GpuMesh* mesh = meshes.Find(d.mesh);
        // Only the previous batch is compared, so the order A A B A gives three batches, with
        // counts 2, 1 and 1.
        if (out.empty() || out.back().mesh != mesh) out.push_back({mesh, GLsizei(instances_.size()), 0});
        Instance in;
        std::copy_n(glm::value_ptr(d.model), 16, in.model);
        const Vec3 c = Linear(d.color), e = Linear(d.emission);
        in.color[0] = c.x;
        in.color[1] = c.y;
        in.color[2] = c.z;
        in.color[3] = std::clamp(d.color.a, 0.0f, 1.0f);
        in.emission[0] = e.x;
        in.emission[1] = e.y;
        in.emission[2] = e.z;
        in.emission[3] = d.receiveShadows ? 1.0f : 0.0f;
        instances_.push_back(in);
        ++out.back().count;
    }
}

void MeshBatches::Build(const RenderFrame& f, const GLMeshes& meshes, const CameraMatrices& cam,
                        const ShadowFit* shadow, RenderStats& stats) {
    instances_.clear();
    const Frustum view(cam.viewProj);
    std::vector<std::size_t> transparentIdx;

    order_.clear();
    for (std::size_t i = 0; i < f.meshes.size(); ++i) {
        const MeshDraw& d = f.meshes[i];
        const GpuMesh* m = meshes.Find(d.mesh);
        if (!m) {
            ++stats.unknownMeshes;
            continue;
        }
        const Vec3 c = Vec3(d.model * Vec4(m->centre, 1));
        if (!view.Sees(c, m->radius * MaxScale(d.model))) {
            ++stats.culledInstances;
            continue;
        }
        ++stats.meshInstances;
        // Nearly full alpha counts as opaque and is grouped by mesh; anything lower needs sorting
        // by depth.
        if (d.color.a < 0.999f) {
            transparentIdx.push_back(i);
        } else {
            order_.emplace_back(float(d.mesh), i);
        }
    }
    SortByKey(order_);
    Emit(f, meshes, opaque);

    // Blended meshes far to near; neighbours of one mesh still share a draw.
    order_.clear();
    for (std::size_t i : transparentIdx) {
        const Vec3 c = Vec3(f.meshes[i].model[3]);
        // Depth along the view direction, negated so that an ascending sort puts the farthest
        // first: depths 2 and 10 become -2 and -10, and -10 is drawn first.
        order_.emplace_back(-glm::dot(c - cam.position, cam.forward), i);
    }
    SortByKey(order_);
    Emit(f, meshes, transparent);

    casters.clear();
    if (shadow) {
        // Casters are tested against the light's frustum alone, because a mesh outside the
        // camera's view can still throw a shadow into it.
        const Frustum light(shadow->lightViewProj);
        order_.clear();
        for (std::size_t i = 0; i < f.meshes.size(); ++i) {
            const MeshDraw& d = f.meshes[i];
            if (!d.castShadows) continue;
            const GpuMesh* m = meshes.Find(d.mesh);
            if (!m) continue;
            const Vec3 c = Vec3(d.model * Vec4(m->centre, 1));
            if (!light.Sees(c, m->radius * MaxScale(d.model))) continue;
            order_.emplace_back(float(d.mesh), i);
        }
        SortByKey(order_);
        Emit(f, meshes, casters);
    }

    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
}

void MeshBatches::Draw(const std::vector<Batch>& batches, bool shadowPass, RenderStats& stats) const {
    for (const Batch& b : batches) {
        glBindVertexArray(b.mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        // The attribute pointers are moved to the batch's first instance instead of passing a base
        // instance, which GL 3.3 and ES 3.0 do not offer. An instance is 24 floats or 96 bytes, so
        // a batch with first = 3 starts at byte 288. The pointers capture the buffer bound just
        // above.
        const std::size_t base = std::size_t(b.first) * sizeof(Instance);
        for (GLuint i = 0; i < 4; ++i) {
            glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + 16 * i));
        }
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, color)));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, emission)));
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr, b.count);
        ++stats.drawCalls;
        if (shadowPass) ++stats.shadowDrawCalls;
        stats.triangles += (long long)(b.mesh->indexCount / 3) * b.count;
    }
}

}  // namespace cw::gl
