// The OpenGL renderer backend: draws a RenderFrame, either into the current context's window or
// offscreen into an image. A forward renderer: one shadow-mapped directional light, local
// lights, sky gradient, fog, instanced flat-shaded meshes, particles, world labels and screen UI.
//
// Use: make a GLContext current, Create() a renderer on it, register content meshes, then
// Render() or RenderToImage() once per frame. Destroy the renderer before its context.
#pragma once

#include "platform/render/Font.h"
#include "platform/render/Image.h"
#include "platform/render/MeshData.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrame.h"

#include <memory>
#include <optional>
#include <string>

namespace cw {

class GLRenderer : public RenderBackend {
public:
    // Nothing, with the reason in `error`, when the shaders do not build or the font is missing.
    static std::unique_ptr<GLRenderer> Create(std::string& error);
    static std::unique_ptr<GLRenderer> Create(std::unique_ptr<Font> font, std::string& error);
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // A content mesh; kNoMesh, with the reason in `error`, when the data cannot be drawn. A
    // mesh without normals is made flat-shaded.
    MeshId RegisterMesh(const MeshData& mesh, std::string& error) override;
    void UnregisterMesh(MeshId id) override;  // the primitives stay
    bool HasMesh(MeshId id) const;

    // Into the current framebuffer 0 (the window), which must be camera.width x camera.height.
    // The reason when the frame could not be drawn (a bad viewport, a GL failure).
    std::optional<std::string> Render(const RenderFrame& frame) override;
    // Offscreen at camera.width x camera.height; pixels read back with row 0 at the top.
    std::optional<std::string> RenderToImage(const RenderFrame& frame, Image& out) override;

    const RenderStats& stats() const override;  // of the last frame
    const Font& font() const;          // for measuring UI text

private:
    struct Impl;
    explicit GLRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace cw
