// The renderer as an engine service: at step 10 of every frame it builds a RenderFrame from the
// live scene and draws it into the window. Offscreen (screenshots with no display), it draws only
// when asked. Headless runs have no RenderSystem in the engine at all.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderFrame.h"

namespace cw {

class GLContext;
class GLRenderer;
class Image;
class MeshAsset;
class Window;

class RenderSystem : public EngineSystem {
public:
    // Draws into `window` every frame; the window must outlive the system.
    static std::unique_ptr<RenderSystem> CreateForWindow(Window& window, bool vsync, std::string& error);
    // An EGL context with no display; Render() does nothing, Capture() draws.
    static std::unique_ptr<RenderSystem> CreateOffscreen(std::string& error);
    ~RenderSystem() override;

    // Step 10: the window's frame (offscreen: nothing).
    void Render() override;

    // Draws the live scene now at the engine's screen size into `out`; the reason on failure.
    std::optional<std::string> Capture(Image& out);
    // The same, written as a PNG.
    std::optional<std::string> CaptureToFile(const std::string& path);

    // Called after the scene and its canvases are in the frame, before drawing (on-screen touch
    // controls, debug overlays).
    std::function<void(RenderFrame&)> overlay;

    const RenderFrame& lastFrame() const { return frame_; }
    const RenderStats& stats() const;
    const std::string& description() const;

private:
    RenderSystem() = default;
    void BuildFrame(int width, int height);
    MeshId MeshFor(MeshAsset& asset);

    Window* window_ = nullptr;
    std::unique_ptr<GLContext> context_;
    std::unique_ptr<GLRenderer> renderer_;
    RenderFrame frame_;
    bool reportedError_ = false;
    struct Registered {
        Ref<MeshAsset> asset;  // tells a dead asset from a new one at the same address
        MeshId id = kNoMesh;
    };
    std::map<const MeshAsset*, Registered> meshes_;
};

}  // namespace cw
