/*
 * Copies mesh data into GL buffers, files the handles by id and deletes them on removal or
 * destruction. Every path that touches a mesh calls GL, so the owning context must be current,
 * even in the destructor.
 */
#include "platform/render/internal/GLMeshes.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace cw::gl {
namespace {
void Free(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
}
}  // namespace

GLMeshes::~GLMeshes() {
    for (auto& [id, m] : meshes_) Free(m);
}

void GLMeshes::Remove(MeshId id) {
    auto it = meshes_.find(id);
    if (it == meshes_.end()) return;
    Free(it->second);
    meshes_.erase(it);
}

void GLMeshes::Upload(MeshId id, const MeshData& data) {
    GpuMesh m;
    Vec3 lo, hi;
    data.Bounds(lo, hi);
    m.centre = (lo + hi) * 0.5f;
    // The sphere is centred on the bounding box but reaches only the farthest vertex: a box from
    // (0,0,0) to (2,4,4) has centre (1,2,2) and a radius of at most 3.
    for (const Vec3& p : data.positions) m.radius = std::max(m.radius, glm::length(p - m.centre));
    std::vector<float> vertices;
    vertices.reserve(data.positions.size() * 6);
    for (std::size_t i = 0; i < data.positions.size(); ++i) {
        const Vec3& p = data.positions[i];
        // Indexed by position, so there must be at least as many normals as positions.
        const Vec3& n = data.normals[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    // Each vertex is six floats, 24 bytes, with the normal starting at byte 12.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    for (GLuint a = 2; a < 8; ++a) {
        glEnableVertexAttribArray(a);
        // Divisor 1 advances these attributes once per instance, not per vertex.
        glVertexAttribDivisor(a, 1);
    }
    // The vertex array records this binding, so it must still be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    m.indexCount = GLsizei(data.indices.size());
    meshes_[id] = m;
}

}  // namespace cw::gl
