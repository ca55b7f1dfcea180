// Shared by the offscreen image tests: one EGL context and renderer for a whole suite, skipped
// with the reason when the machine has no offscreen OpenGL at all.
#pragma once

#include "platform/render/GLContext.h"
#include "platform/render/GLRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace cw::testing {

class RenderFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        context_ = GLContext::CreateOffscreen(error);
        if (!context_) {
            unavailable_ = error;
            return;
        }
        renderer_ = GLRenderer::Create(error);
        if (!renderer_) broken_ = error;
    }
    static void TearDownTestSuite() {
        renderer_.reset();  // before its context
        context_.reset();
    }
    void SetUp() override {
        if (!context_) GTEST_SKIP() << "offscreen OpenGL unavailable: " << unavailable_;
        ASSERT_NE(renderer_, nullptr) << broken_;
    }

    static GLRenderer& renderer() { return *renderer_; }

    static constexpr Color kSky{0.30f, 0.55f, 0.90f};

    // A small frame: a camera at (0, 1, -4) looking along +z, an even sky, no fog.
    static RenderFrame BaseFrame(int width = 160, int height = 120) {
        RenderFrame f;
        f.camera.width = width;
        f.camera.height = height;
        f.camera.position = {0, 1, -4};
        f.camera.sky.horizon = f.camera.sky.zenith = f.camera.sky.below = kSky;
        f.camera.sky.sunGlow = 0;
        return f;
    }
    // No sky, no sun: a black canvas for 2D checks.
    static RenderFrame BlackFrame(int width, int height) {
        RenderFrame f = BaseFrame(width, height);
        f.camera.sky.enabled = false;
        f.camera.clearColor = {0, 0, 0, 1};
        f.sun.enabled = false;
        return f;
    }

    static Image Render(const RenderFrame& f) {
        Image img;
        const auto error = renderer().RenderToImage(f, img);
        EXPECT_EQ(error, std::nullopt) << *error;
        return img;
    }

    static Mat4 Place(const Vec3& position, const Vec3& scale = Vec3(1), const Vec3& eulerDegrees = Vec3(0)) {
        return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(math::Euler(eulerDegrees)) *
               glm::scale(Mat4(1.0f), scale);
    }
    static MeshDraw Draw(PrimitiveMesh mesh, const Mat4& model, const Color& color) {
        MeshDraw d;
        d.mesh = MeshIdOf(mesh);
        d.model = model;
        d.color = color;
        return d;
    }

    static bool Near(Rgba8 p, const Color& c, int tolerance) {
        auto close = [&](std::uint8_t v, float f) { return std::abs(int(v) - int(std::lround(f * 255))) <= tolerance; };
        return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
    }

private:
    static inline std::unique_ptr<GLContext> context_;
    static inline std::unique_ptr<GLRenderer> renderer_;
    static inline std::string unavailable_, broken_;
};

}  // namespace cw::testing

// gtest prints pixels readably in failures.
namespace cw {
inline std::ostream& operator<<(std::ostream& os, const Rgba8& p) {
    return os << "rgba(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}
}  // namespace cw
