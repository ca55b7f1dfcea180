// The renderer as an engine service: at step 10 of every frame it builds a RenderFrame from the
// live scene and draws it into the window. Offscreen (screenshots with no display), it draws only
// when asked. Headless runs have no RenderSystem in the engine at all.
//
// Three parts, each its own class: the scene walk (RenderFrameBuilder, with the UI's canvases
// through Draw2DSource), the context on a window or offscreen (GLContext), and the backend that
// draws plain frame data (RenderBackend, GLRenderer today). This class only puts them in order.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderMeshCache.h"

namespace cw {

class GLContext;
class Image;
class RenderBackend;
class Window;

class RenderSystem : public EngineSystem {
public:
    // Draws `engine`'s live scene into `window` every frame; the window must outlive the system.
    static std::unique_ptr<RenderSystem> CreateForWindow(Window& window, bool vsync, Engine& engine,
                                                         std::string& error);
    // An EGL context with no display, for any engine; Render() does nothing, Capture() draws. The
    // UI font's atlas is read from `contentDir` (baked now when it is not there).
    static std::unique_ptr<RenderSystem> CreateOffscreen(std::string& error, const std::string& contentDir = "");
    // A backend made on `context` (which it must not outlive); `engine` is drawn at step 10.
    RenderSystem(std::unique_ptr<GLContext> context, std::unique_ptr<RenderBackend> backend, Engine* engine);
    ~RenderSystem() override;

    // Step 10: the window's frame (offscreen: nothing).
    void Render() override;

    // Draws `engine`'s live scene now at its screen size into `out`; the reason on failure.
    std::optional<std::string> Capture(Engine& engine, Image& out);
    // The same, written as a PNG.
    std::optional<std::string> CaptureToFile(Engine& engine, const std::string& path);

    // Called after the scene and its canvases are in the frame, before drawing (on-screen touch
    // controls, debug overlays).
    std::function<void(RenderFrame&)> overlay;

    // A window on a software rasteriser (Mesa's llvmpipe or softpipe, SwiftShader) draws at
    // kSoftwareQuality until a quality level is chosen (QualitySettings::SetQualityLevel); the
    // choice is not stored. Offscreen pictures keep the project's level unless asked to start so.
    static bool IsSoftwareRenderer(const std::string& description);
    static const RenderQuality kSoftwareQuality;
    bool software() const { return software_; }
    void StartReducedOnSoftware() { reduced_ = software_; }
    void OnQualityChosen() { reduced_ = false; }
    RenderQuality quality(Engine& engine) const;

    // The scene side of a frame alone (the walk, the canvases, the overlay), as Render() does it.
    const RenderFrame& BuildFrame(Engine& engine, int width, int height);

    const RenderFrame& lastFrame() const { return frame_; }
    const RenderStats& stats() const;
    const std::string& description() const;

private:
    Engine* engine_;  // drawn at step 10 (a window's)
    std::unique_ptr<GLContext> context_;
    std::unique_ptr<RenderBackend> backend_;
    RenderMeshCache meshes_;
    RenderFrame frame_;
    bool windowed_ = false;
    bool software_ = false;
    bool reduced_ = false;  // at kSoftwareQuality until a level is chosen
    bool reportedError_ = false;
};

}  // namespace cw
