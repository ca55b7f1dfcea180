/*
 * Draws a RenderFrame in a fixed chain of passes: shadow map, opaque meshes, sky, blended meshes,
 * particles and world labels into a scaled scene target, then a blit to the output and the screen
 * UI on top. Impl owns the GL objects and the scratch lists, and RenderInto runs the chain for
 * both the window and the image path. The passes lean on GL state and uniforms set by earlier
 * ones, so their order matters beyond the picture itself. The context must be current for
 * creation, drawing, mesh changes and destruction.
 */
#include "platform/render/GLRenderer.h"

#include "platform/render/internal/CameraMath.h"
#include "platform/render/internal/GLApi.h"
#include "platform/render/internal/GLMeshes.h"
#include "platform/render/internal/GLProgram.h"
#include "platform/render/internal/GLTarget.h"
#include "platform/render/internal/MeshBatches.h"
#include "platform/render/internal/ShaderSources.h"
#include "platform/render/internal/UIGeometry.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace cw {
namespace {

using gl::GLProgram;

// Registered meshes get ids from here upwards. The built-in primitives are uploaded under their
// own ids in Init, and UnregisterMesh refuses ids below this value, so those primitives have to
// stay under it.
constexpr MeshId kFirstContentMesh = 100;

// Nine packed floats, 36 bytes, uploaded as they stand. ParticlePass reads them as attributes 0, 1
// and 2 at byte offsets 0, 16 and 32, so a change here needs the matching pointer calls changed
// too.
struct ParticleInstance {
    float posSize[4];
    float color[4];
    float rotation;
};

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// glUniform3f writes to the program in use, not to `p`, so `p` must have been made current with
// Use() first.
void SetVec3(GLProgram& p, const char* name, const Vec3& v) { glUniform3f(p.Uniform(name), v.x, v.y, v.z); }

}  // namespace

struct GLRenderer::Impl {
    std::unique_ptr<Font> font;
    std::unique_ptr<GLProgram> meshProgram, depthProgram, skyProgram, particleProgram, uiProgram;
    gl::GLMeshes meshes;
    MeshId nextMesh = kFirstContentMesh;
    gl::MeshBatches batches;

    // emptyVao has no attributes. A core profile refuses to draw without a bound vertex array,
    // even when the vertex shader reads no vertex data, as in the sky pass.
    GLuint particleVao = 0, particleBuffer = 0, uiVao = 0, uiBuffer = 0, emptyVao = 0;
    GLuint atlas = 0, shadowFbo = 0, shadowTexture = 0;
    // A shadowSize of 0 means no shadow map exists yet; afterwards it is the side of the square
    // map. maxSize is the largest width or height a frame may have.
    int shadowSize = 0, maxSamples = 0, maxSize = 0;
    // `scene` takes the 3D passes and may be multisampled, `resolve` is its single-sampled copy
    // and is needed only then, and `output` holds the finished frame for RenderToImage.
    gl::GLTarget scene, resolve, output;
    RenderStats stats;

    // Per-frame scratch, kept to reuse its storage.
    std::vector<std::pair<float, std::size_t>> order;
    std::vector<ParticleInstance> particleData;
    gl::UIGeometry worldUI, worldOverlayUI, screenUI;

    // Also runs after an Init that stopped halfway. OpenGL ignores the name 0 in these delete
    // calls, so objects that were never made need no test.
    ~Impl() {
        GLuint buffers[] = {particleBuffer, uiBuffer};
        glDeleteBuffers(2, buffers);
        GLuint vaos[] = {particleVao, uiVao, emptyVao};
        glDeleteVertexArrays(3, vaos);
        glDeleteTextures(1, &atlas);
        glDeleteTextures(1, &shadowTexture);
        glDeleteFramebuffers(1, &shadowFbo);
        scene.Release();
        resolve.Release();
        output.Release();
    }

    bool Init(std::string& error) {
        struct {
            std::unique_ptr<GLProgram>* slot;
            const char *name, *vs, *fs;
        } programs[] = {
            {&meshProgram, "mesh", gl::shaders::kMeshVertex, gl::shaders::kMeshFragment},
            {&depthProgram, "shadow", gl::shaders::kDepthVertex, gl::shaders::kDepthFragment},
            {&skyProgram, "sky", gl::shaders::kSkyVertex, gl::shaders::kSkyFragment},
            {&particleProgram, "particle", gl::shaders::kParticleVertex, gl::shaders::kParticleFragment},
            {&uiProgram, "ui", gl::shaders::kUIVertex, gl::shaders::kUIFragment},
        };
        // Stops at the first program that fails, with its reason in `error`; the ones already
        // built go away with Impl.
        for (auto& p : programs) {
            *p.slot = GLProgram::Create(p.name, p.vs, p.fs, error);
            if (!*p.slot) return false;
        }
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        GLint texSize = 0, rbSize = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texSize);
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &rbSize);
        // The smaller limit holds for textures and renderbuffers alike, so a target within it fits
        // whichever of the two it is made from.
        maxSize = std::min(texSize, rbSize);

        glGenVertexArrays(1, &emptyVao);

        glGenVertexArrays(1, &particleVao);
        glGenBuffers(1, &particleBuffer);
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
        // A divisor of 1 steps the attributes once per particle instead of once per vertex. The
        // pointers are left out here because ParticlePass sets them anew for each batch.
        for (GLuint a = 0; a < 3; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }

        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiBuffer);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
        const GLsizei stride = sizeof(gl::UIVertex);
        // Float counts of the five UIVertex attributes in memory order. The running offset gives
        // 0, 12, 20, 36 and 52 bytes, so the struct and the shader locations must keep this order.
        const GLint sizes[] = {3, 2, 4, 4, 4};
        std::size_t offset = 0;
        for (GLuint a = 0; a < 5; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
            offset += sizeof(float) * std::size_t(sizes[a]);
        }
        glBindVertexArray(0);

        glGenTextures(1, &atlas);
        glBindTexture(GL_TEXTURE_2D, atlas);
        // Atlas rows are one byte per texel with no padding. With the default alignment of 4, a
        // width that is not a multiple of four would make GL skip bytes at each row end and shear
        // the glyphs. The font must already be set, as its atlas is read next.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->atlasWidth(), font->atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     font->atlas().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

        // A small shadow map from the start, so the shadow sampler is always complete.
        EnsureShadowMap(16);

        for (int i = 1; i <= kPrimitiveMeshCount; ++i) {
            meshes.Upload(MeshIdOf(PrimitiveMesh(i)), MeshData::Primitive(PrimitiveMesh(i)));
        }
        // GL errors stay recorded until asked for, so one check covers the whole setup. An error
        // left over from before Init would show up here as well.
        const GLenum err = glGetError();
        if (err != GL_NO_ERROR) {
            error = "OpenGL error " + std::to_string(err) + " while setting up the renderer";
            return false;
        }
        return true;
    }

    // Reallocates the texture only when the size changes, and keeps the same texture and
    // framebuffer names. When it does work it leaves framebuffer 0 bound, so callers must bind
    // their own target afterwards.
    void EnsureShadowMap(int size) {
        if (size == shadowSize) return;
        shadowSize = size;
        if (!shadowTexture) glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes a lookup compare a reference depth with the stored one and return the result, 1
        // when the reference is nearer or equal. With linear filtering the neighbouring results
        // are blended, which softens shadow edges.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        // There is no colour attachment. In OpenGL 3.3 a draw or read buffer that names a missing
        // attachment leaves the framebuffer incomplete, so both are switched off.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // ---- passes -------------------------------------------------------------------------

    void ShadowPass(const gl::ShadowFit& fit) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, shadowSize, shadowSize);
        glDisable(GL_BLEND);
        // Without culling, triangles cast a shadow whichever side faces the light, so open or
        // one-sided meshes do not let it through.
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        // Must come before the clear: glClear leaves depth untouched while depth writes are off.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Pushes the stored depths slightly away from the light, more on steep slopes, so that a
        // lit surface does not shadow itself through rounding. Switched off again below because
        // the offset would shift the scene's own depths.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        depthProgram->Use();
        glUniformMatrix4fv(depthProgram->Uniform("u_lightViewProj"), 1, GL_FALSE, glm::value_ptr(fit.lightViewProj));
        batches.Draw(batches.casters, true, stats);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // Sends the start and the reciprocal of the range: fog from 20 to 120 gives 20 and 0.01. The
    // floor of 0.001 keeps an end at or before the start from dividing by zero and turns it into a
    // sharp edge. `p` must be in use.
    void FogUniforms(GLProgram& p, const Fog& fog) {
        SetVec3(p, "u_fogColor", Rgb(fog.color));
        const float range = std::max(fog.end - fog.start, 0.001f);
        glUniform3f(p.Uniform("u_fog"), fog.start, 1.0f / range, fog.enabled ? 1.0f : 0.0f);
    }

    // Runs after the opaque meshes, so only pixels they left uncovered are shaded. It changes the
    // depth function and mask and puts both back at the end, because the blended meshes that
    // follow rely on GL_LESS.
    void SkyPass(const RenderFrame& f, const gl::CameraMatrices& cam, const Vec3& toSun) {
        const SkyGradient& sky = f.camera.sky;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);  // where the depth is still the cleared far plane
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        skyProgram->Use();
        SetVec3(*skyProgram, "u_forward", cam.forward);
        // Scaled by the tangents of the half angles, the two vectors reach from the view's centre
        // to its edges: at 90 degrees across, tanHalfX is 1. A pixel's ray is then a plain sum of
        // the three vectors.
        SetVec3(*skyProgram, "u_right", cam.right * cam.tanHalfX);
        SetVec3(*skyProgram, "u_up", cam.up * cam.tanHalfY);
        SetVec3(*skyProgram, "u_horizon", Rgb(sky.horizon));
        SetVec3(*skyProgram, "u_zenith", Rgb(sky.zenith));
        // With fog on, the part below the horizon takes the fog colour, so that distant fogged
        // ground runs into it without a seam.
        SetVec3(*skyProgram, "u_below", Rgb(f.camera.fog.enabled ? f.camera.fog.color : sky.below));
        SetVec3(*skyProgram, "u_sunDir", toSun);
        // Negative glow counts as none, and intensity adds at most a factor of 1.5: a sunGlow of
        // 0.5 under a sun of intensity 3 gives 0.75, not 1.5.
        const float glow = f.sun.enabled ? std::max(sky.sunGlow, 0.0f) * std::min(f.sun.intensity, 1.5f) : 0.0f;
        SetVec3(*skyProgram, "u_sunGlow", Rgb(f.sun.color) * glow);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        ++stats.triangles;
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
    }

    // Sets up the mesh program for the whole frame: TransparentMeshPass draws later with the
    // uniforms left here, so this pass must run even when nothing is opaque. A null `shadow` means
    // the frame has no shadows.
    void MeshPass(const RenderFrame& f, const gl::CameraMatrices& cam, const Vec3& toSun, const gl::ShadowFit* shadow) {
        GLProgram& p = *meshProgram;
        p.Use();
        glUniformMatrix4fv(p.Uniform("u_viewProj"), 1, GL_FALSE, glm::value_ptr(cam.viewProj));
        SetVec3(p, "u_cameraPos", cam.position);
        SetVec3(p, "u_ambient", gl::Linear(f.ambient));
        SetVec3(p, "u_sunDir", toSun);
        SetVec3(p, "u_sunColor", f.sun.enabled ? gl::Linear(f.sun.color) * std::max(f.sun.intensity, 0.0f) : Vec3(0));
        glUniform1i(p.Uniform("u_shadowOn"), shadow ? 1 : 0);
        // The shadow map lives on texture unit 1, apart from the atlas on unit 0. It is bound even
        // with shadows off, so that the sampler has a valid depth texture, and unit 0 is made
        // active again for later binds.
        glUniform1i(p.Uniform("u_shadowMap"), 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glActiveTexture(GL_TEXTURE0);
        if (shadow) {
            const float dist = f.quality.shadowDistance;
            glUniformMatrix4fv(p.Uniform("u_shadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadow->shadowMatrix));
            // Passes the size of one texel, the strength and two distances, 80 percent of the
            // shadow distance and the full one. A distance of 50 gives 40 and 50.
            glUniform4f(p.Uniform("u_shadowParams"), 1.0f / float(shadowSize),
                        std::clamp(f.sun.shadowStrength, 0.0f, 1.0f), dist * 0.8f, dist);
            // One and a half shadow texels in world units, so the offset shrinks as the map gets
            // finer: texels of 0.04 give 0.06.
            glUniform1f(p.Uniform("u_normalOffset"), shadow->texelWorld * 1.5f);
        }
        LightUniforms(f, cam);
        FogUniforms(p, f.camera.fog);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);  // the view mirrors z; see ComputeCamera
        glDisable(GL_BLEND);
        batches.Draw(batches.opaque, false, stats);
    }

    void TransparentMeshPass() {
        if (batches.transparent.empty()) return;
        meshProgram->Use();
        glEnable(GL_CULL_FACE);  // the sky between turned it off
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still tested against the opaque scene but write no depth, so one of
        // them cannot hide another drawn after it. Writes come back on at the end for later
        // passes.
        glDepthMask(GL_FALSE);
        batches.Draw(batches.transparent, false, stats);
        glDepthMask(GL_TRUE);
    }

    void LightUniforms(const RenderFrame& f, const gl::CameraMatrices& cam) {
        // A light lights nothing past its range, so one whose range is out of view adds nothing
        // to the picture but its cost for every pixel. The nearest lights win when a frame has
        // more than the shader takes.
        const Frustum view(cam.viewProj);
        order.clear();
        for (std::size_t i = 0; i < f.lights.size(); ++i) {
            const LocalLight& l = f.lights[i];
            // Also keeps a range of 0 away from the division by range further down.
            if (l.range <= 0 || l.intensity <= 0 || !view.Sees(l.position, l.range)) continue;
            // Sorts by distance to the edge of the light's sphere, not to its centre. A light 30
            // away with range 25 gets 5 and goes before one 10 away with range 2, which gets 8.
            // The key is negative when the camera is inside the range.
            order.emplace_back(glm::length(l.position - cam.position) - l.range, i);
        }
        // Stable, so lights at equal distance keep the frame's order and the choice does not
        // flicker at the limit.
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        const int count = std::min(int(order.size()), kMaxLocalLights);
        Vec4 pos[kMaxLocalLights], color[kMaxLocalLights], spot[kMaxLocalLights];
        float inner[kMaxLocalLights];
        for (int k = 0; k < count; ++k) {
            const LocalLight& l = f.lights[order[k].second];
            pos[k] = Vec4(l.position, 1.0f / l.range);
            color[k] = Vec4(gl::Linear(l.color) * l.intensity, l.type == LocalLightType::Spot ? 1.0f : 0.0f);
            // spotAngle is the full cone. An angle of 60 gives a half angle of 30 degrees with
            // cosine 0.866, and an inner cone of 21 degrees with cosine 0.934. The clamp keeps the
            // half angle below 90 degrees, where the cosine would reach 0.
            const float half = glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
            // A zero direction cannot be normalised, so it falls back to +z.
            const Vec3 dir = glm::length(l.direction) > 0 ? glm::normalize(l.direction) : Vec3(0, 0, 1);
            spot[k] = Vec4(dir, std::cos(half));
            inner[k] = std::cos(half * 0.7f);
        }
        GLProgram& p = *meshProgram;
        glUniform1i(p.Uniform("u_lightCount"), count);
        if (count > 0) {
            glUniform4fv(p.Uniform("u_lightPos"), count, glm::value_ptr(pos[0]));
            glUniform4fv(p.Uniform("u_lightColor"), count, glm::value_ptr(color[0]));
            glUniform4fv(p.Uniform("u_lightSpot"), count, glm::value_ptr(spot[0]));
            glUniform1fv(p.Uniform("u_lightSpotInner"), count, inner);
        }
        stats.localLights = count;
    }

    // Packs the particles of all batches into one buffer, then draws each batch as its own range
    // of it. Batches keep the frame's order and are not sorted against each other.
    void ParticlePass(const RenderFrame& f, const gl::CameraMatrices& cam) {
        std::size_t total = 0;
        for (const ParticleBatch& b : f.particles) total += b.particles.size();
        if (total == 0) return;
        particleData.clear();
        particleData.reserve(total);
        struct Range {
            const ParticleBatch* batch;
            std::size_t first, count;
        };
        std::vector<Range> ranges;
        for (const ParticleBatch& b : f.particles) {
            if (b.particles.empty()) continue;
            const std::size_t first = particleData.size();
            order.clear();
            for (std::size_t i = 0; i < b.particles.size(); ++i) {
                // The key is the negated depth along the view, so an ascending sort puts the
                // farthest first: depth 10 gives -10 and goes before depth 2 with -2. Alpha
                // blending needs that order. Adding gives the same sum in any order, so the other
                // batches skip the sort.
                order.emplace_back(b.blend == ParticleBlend::Alpha
                                       ? -glm::dot(b.particles[i].position - cam.position, cam.forward)
                                       : 0.0f,
                                   i);
            }
            if (b.blend == ParticleBlend::Alpha) {
                std::stable_sort(order.begin(), order.end(),
                                 [](const auto& x, const auto& y) { return x.first < y.first; });
            }
            for (const auto& [key, i] : order) {
                const Particle& p = b.particles[i];
                particleData.push_back({{p.position.x, p.position.y, p.position.z, p.size},
                                        {p.color.r, p.color.g, p.color.b, p.color.a},
                                        glm::radians(p.rotation)});
            }
            ranges.push_back({&b, first, b.particles.size()});
        }
        GLProgram& p = *particleProgram;
        p.Use();
        glUniformMatrix4fv(p.Uniform("u_viewProj"), 1, GL_FALSE, glm::value_ptr(cam.viewProj));
        SetVec3(p, "u_camRight", cam.right);
        SetVec3(p, "u_camUp", cam.up);
        SetVec3(p, "u_cameraPos", cam.position);
        FogUniforms(p, f.camera.fog);
        glEnable(GL_DEPTH_TEST);
        // Particles are hidden by the scene but not by each other. The depth function is not set
        // here; it is still GL_LESS from the passes before.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleData.size() * sizeof(ParticleInstance)), particleData.data(),
                     GL_STREAM_DRAW);
        for (const Range& r : ranges) {
            // OpenGL 3.3 has no instanced draw that starts at a later instance, so the attribute
            // pointers are moved instead. A batch starting at particle 100 begins at byte 3600.
            const std::size_t base = r.first * sizeof(ParticleInstance);
            glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(base));
            glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                                  reinterpret_cast<void*>(base + offsetof(ParticleInstance, color)));
            glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                                  reinterpret_cast<void*>(base + offsetof(ParticleInstance, rotation)));
            const bool additive = r.batch->blend == ParticleBlend::Additive;
            if (additive) {
                // Adds the colour weighted by its alpha and leaves the target's alpha as it was.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            } else {
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
            glUniform1i(p.Uniform("u_shape"), int(r.batch->shape));
            glUniform1i(p.Uniform("u_additive"), additive ? 1 : 0);
            // Six vertices make the two triangles of a quad. No attribute varies per vertex, so
            // the corners have to come from the vertex index in the shader.
            glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(r.count));
            ++stats.drawCalls;
            stats.triangles += 2 * (long long)r.count;
        }
        glDepthMask(GL_TRUE);
    }

    // Draws the runs in list order, so later ones cover earlier ones. The depth state is the
    // caller's choice, which is how one function serves depth-tested labels, overlays and the
    // screen. targetHeight is used only to place clip rectangles.
    void DrawUI(const gl::UIGeometry& geo, const Mat4& transform, int targetHeight) {
        if (geo.vertices().empty()) return;
        GLProgram& p = *uiProgram;
        p.Use();
        glUniformMatrix4fv(p.Uniform("u_transform"), 1, GL_FALSE, glm::value_ptr(transform));
        glUniform1i(p.Uniform("u_atlas"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(geo.vertices().size() * sizeof(gl::UIVertex)), geo.vertices().data(),
                     GL_STREAM_DRAW);
        for (const gl::UIRun& run : geo.runs()) {
            if (run.count == 0) continue;
            if (run.clip) {
                const DrawRect& c = run.clipRect;
                // Rounds outwards so that partly covered pixels stay visible: x 10.4 with width 20
                // gives columns 10 up to 31. An empty rectangle skips the run, and this also keeps
                // negative sizes from glScissor.
                const int x0 = int(std::floor(c.x)), x1 = int(std::ceil(c.x + c.width));
                const int y0 = int(std::floor(c.y)), y1 = int(std::ceil(c.y + c.height));
                if (x1 <= x0 || y1 <= y0) continue;
                glEnable(GL_SCISSOR_TEST);
                // Clip rectangles count y from the top, glScissor from the bottom. In a target
                // 1080 high, rows 100 to 150 start at 1080 - 150 = 930 with height 50.
                glScissor(x0, targetHeight - y1, x1 - x0, y1 - y0);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glDrawArrays(GL_TRIANGLES, GLint(run.first), GLsizei(run.count));
            ++stats.drawCalls;
            stats.triangles += (long long)run.count / 3;
        }
        // The scissor also cuts clears and blits, so leaving it on would crop the later steps of
        // the frame.
        glDisable(GL_SCISSOR_TEST);
    }

    void WorldUIPass(const RenderFrame& f, const gl::CameraMatrices& cam, const Quat& camRot) {
        if (f.worldUI.empty()) return;
        order.clear();
        for (std::size_t i = 0; i < f.worldUI.size(); ++i) {
            // Column 3 of the model matrix is the label's position. The negated distance sorts the
            // farthest first, as blending needs, and both lists below inherit that order.
            order.emplace_back(-glm::length(Vec3(f.worldUI[i].model[3]) - cam.position), i);
        }
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        worldUI.Clear();
        worldOverlayUI.Clear();
        for (const auto& [key, i] : order) {
            const WorldUIDraw& w = f.worldUI[i];
            Mat4 model = w.model;
            // Keeps the position and the scale, read back as the lengths of the first three
            // columns, and replaces the rotation with the camera's, so that the label lies
            // parallel to the screen.
            if (w.faceCamera) {
                const Vec3 scale(glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2])));
                model = glm::translate(Mat4(1.0f), Vec3(model[3])) * glm::mat4_cast(camRot) *
                        glm::scale(Mat4(1.0f), scale);
            }
            (w.depthTest ? worldUI : worldOverlayUI).AddWorld(w.list, *font, model);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        DrawUI(worldUI, cam.viewProj, 0);
        // Overlay labels go last and without a depth test, so they show through walls and over the
        // tested labels.
        glDisable(GL_DEPTH_TEST);
        DrawUI(worldOverlayUI, cam.viewProj, 0);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
    }

    // ---- the frame ----------------------------------------------------------------------

    // Every step of a frame, into `out` (0 = the window), which is width x height.
    bool RenderInto(const RenderFrame& f, GLuint out, std::string& error) {
        // Cleared before any check, so a frame that fails early does not leave the previous
        // frame's numbers behind.
        stats = {};
        const RenderCamera& camera = f.camera;
        const int w = camera.width, h = camera.height;
        if (w <= 0 || h <= 0 || w > maxSize || h > maxSize) {
            error = "viewport " + std::to_string(w) + " x " + std::to_string(h) + " is outside 1.." +
                    std::to_string(maxSize);
            return false;
        }
        // Only the 3D scene is scaled. An output of 1920 x 1080 at 0.5 draws the scene at 960 x
        // 540, and the lower bound of 1 keeps tiny viewports from rounding to nothing.
        const float scale = std::clamp(f.quality.renderScale, 0.25f, 2.0f);
        const int sw = std::clamp(int(std::lround(float(w) * scale)), 1, maxSize);
        const int sh = std::clamp(int(std::lround(float(h) * scale)), 1, maxSize);
        int samples = std::clamp(f.quality.msaaSamples, 0, maxSamples);
        // One sample per pixel is the same as no multisampling, so it takes the plain path and
        // saves the resolve target and a blit.
        if (samples == 1) samples = 0;
        if (!scene.Ensure(sw, sh, samples, true) || (samples > 0 && !resolve.Ensure(sw, sh, 0, false))) {
            error = "cannot create a " + std::to_string(sw) + " x " + std::to_string(sh) + " framebuffer with " +
                    std::to_string(samples) + " samples";
            return false;
        }

        const gl::CameraMatrices cam = gl::ComputeCamera(camera);
        const float rl = glm::length(camera.rotation);
        // Normalised so that the label matrices carry no extra scale; an all-zero rotation counts
        // as no rotation.
        const Quat camRot = rl > 0 ? camera.rotation / rl : Quat(1, 0, 0, 0);
        const Vec3 sunDir = gl::SunDirection(f);
        const Vec3 toSun = -sunDir;

        // 1. Shadow volume and instance lists (culled against the view and the light).
        const bool shadows = gl::ShadowsOn(f);
        gl::ShadowFit fit;
        if (shadows) {
            // The map is resized before the fit, because FitShadow works with the actual
            // shadowSize, which can differ from the requested resolution after the clamp.
            EnsureShadowMap(std::clamp(f.quality.shadowResolution, 64, maxSize));
            fit = gl::FitShadow(cam, camera, sunDir, f.quality.shadowDistance, shadowSize);
        }
        // Has to run before the passes: it fills the caster, opaque and transparent lists they
        // draw. Without shadows it gets no light volume to cull against.
        batches.Build(f, meshes, cam, shadows ? &fit : nullptr, stats);

        // 2. Shadow casters into the shadow map.
        if (shadows) ShadowPass(fit);

        // 3. The 3D scene at the render scale: opaque meshes, the sky behind them, blended meshes, particles,
        // world labels.
        glBindFramebuffer(GL_FRAMEBUFFER, scene.fbo);
        // The shadow pass left its own framebuffer and viewport set. Scissor and depth mask are
        // reset as well, because both limit what glClear reaches.
        glViewport(0, 0, sw, sh);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        MeshPass(f, cam, toSun, shadows ? &fit : nullptr);
        if (camera.sky.enabled) SkyPass(f, cam, toSun);
        TransparentMeshPass();
        ParticlePass(f, cam);
        WorldUIPass(f, cam, camRot);

        // 4. Resolve the samples and scale to the output.
        GLuint source = scene.fbo;
        // OpenGL does not allow a multisampled blit to change size, so the samples are first
        // resolved at the scene's size and the scaling follows in a second blit.
        if (samples > 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve.fbo);
            glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            source = resolve.fbo;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, out);
        // At equal sizes the pixels are copied one to one; otherwise linear filtering smooths the
        // change of scale.
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, (sw == w && sh == h) ? GL_NEAREST : GL_LINEAR);

        // 5. Screen UI over everything, at full resolution.
        glBindFramebuffer(GL_FRAMEBUFFER, out);
        glViewport(0, 0, w, h);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        screenUI.Clear();
        screenUI.AddScreen(f.ui, *font);
        // Bottom is h and top is 0, so y = 0 is the upper edge and one unit is one output pixel,
        // whatever the render scale.
        DrawUI(screenUI, glm::ortho(0.0f, float(w), float(h), 0.0f, -1.0f, 1.0f), h);
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);

        const GLenum err = glGetError();
        if (err != GL_NO_ERROR) {
            error = "OpenGL error " + std::to_string(err) + " during the frame";
            return false;
        }
        return true;
    }
};

GLRenderer::GLRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete; unique_ptr cannot delete an incomplete type.
GLRenderer::~GLRenderer() = default;

std::unique_ptr<GLRenderer> GLRenderer::Create(std::string& error) {
    auto font = Font::LoadDefault(error);
    if (!font) return nullptr;
    return Create(std::move(font), error);
}

std::unique_ptr<GLRenderer> GLRenderer::Create(std::unique_ptr<Font> font, std::string& error) {
    if (!font) {
        error = "no font for the renderer";
        return nullptr;
    }
    // Checked before Impl exists, because its Init and its destructor both call OpenGL.
    if (!gl::ContextSupported()) {
        error = "the renderer needs a current OpenGL 3.3 context";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->font = std::move(font);
    if (!impl->Init(error)) return nullptr;
    return std::unique_ptr<GLRenderer>(new GLRenderer(std::move(impl)));
}

// The id is taken only after the mesh passes validation, so bad meshes use none up. Ids only count
// up and removal does not free them for reuse, so an old id cannot come to mean a different mesh.
MeshId GLRenderer::RegisterMesh(const MeshData& mesh, std::string& error) {
    if (auto why = mesh.Validate()) {
        error = *why;
        return kNoMesh;
    }
    const MeshId id = impl_->nextMesh++;
    // A mesh without normals is copied and given flat ones; the caller's data stays unchanged.
    if (mesh.normals.empty()) {
        MeshData flat = mesh;
        flat.MakeFlat();
        impl_->meshes.Upload(id, flat);
    } else {
        impl_->meshes.Upload(id, mesh);
    }
    return id;
}

void GLRenderer::UnregisterMesh(MeshId id) {
    // Keeps the built-in primitives, and kNoMesh with them, from being removed.
    if (id < kFirstContentMesh) return;
    impl_->meshes.Remove(id);
}

bool GLRenderer::HasMesh(MeshId id) const { return impl_->meshes.Find(id) != nullptr; }

std::optional<std::string> GLRenderer::Render(const RenderFrame& frame) {
    std::string error;
    if (!impl_->RenderInto(frame, 0, error)) return error;
    return std::nullopt;
}

std::optional<std::string> GLRenderer::RenderToImage(const RenderFrame& frame, Image& out) {
    const int w = frame.camera.width, h = frame.camera.height;
    std::string error;
    // RenderInto makes the same check, but only after the output target would have been created at
    // this size.
    if (w <= 0 || h <= 0 || w > impl_->maxSize || h > impl_->maxSize) {
        return "viewport " + std::to_string(w) + " x " + std::to_string(h) + " is outside 1.." +
               std::to_string(impl_->maxSize);
    }
    if (!impl_->output.Ensure(w, h, 0, false)) {
        return "cannot create a " + std::to_string(w) + " x " + std::to_string(h) + " offscreen framebuffer";
    }
    if (!impl_->RenderInto(frame, impl_->output.fbo, error)) return error;
    out = Image(w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->output.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL returns rows from the bottom up, while images start at the top, hence the flip below.
    // The pack alignment of 1 keeps the rows free of padding.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    out.FlipVertically();
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) return "OpenGL error " + std::to_string(err) + " reading the frame back";
    return std::nullopt;
}

// Describes the latest call to either render method and is overwritten by the next one.
const RenderStats& GLRenderer::stats() const { return impl_->stats; }
const Font& GLRenderer::font() const { return *impl_->font; }

}  // namespace cw
