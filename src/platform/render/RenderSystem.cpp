#include "platform/render/RenderSystem.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/draw2d/Draw2D.h"
#include "platform/render/GLContext.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderFrameBuilder.h"
#include "platform/render/Window.h"
#include "platform/render/internal/CameraMath.h"

namespace cw {
namespace {

std::unique_ptr<RenderSystem> Make(std::unique_ptr<GLContext> context, Engine* engine, const std::string& contentDir,
                                   std::string& error) {
    if (!context) return nullptr;
    // The atlas the build baked into the content (fonts/ui.sdf); baked here when it is missing.
    const std::string baked = contentDir.empty() ? "" : contentDir + "/fonts/ui.sdf";
    auto font = Font::LoadBaked(Font::kDefaultRegular, Font::kDefaultBold, baked, error);
    if (!font) return nullptr;
    auto backend = GLRenderer::Create(std::move(font), error);
    if (!backend) return nullptr;
    Log::Debug("renderer: " + context->description());
    return std::make_unique<RenderSystem>(std::move(context), std::move(backend), engine);
}

}  // namespace

// On llvmpipe, GhostTown's wave 23 at 1280x720 draws in under a third of High's time (about 0.3,
// bench_level_render). The UI stays at full resolution; the scene is drawn at half size without
// MSAA, with a small shadow map over a short distance.
const RenderQuality RenderSystem::kSoftwareQuality{0.5f, 0, 512, 40};

std::unique_ptr<RenderSystem> RenderSystem::CreateForWindow(Window& window, bool vsync, Engine& engine,
                                                           std::string& error) {
    auto sys = Make(GLContext::CreateForWindow(window.handle(), vsync, error), &engine, engine.config().contentDir, error);
    if (sys && sys->software()) {
        sys->StartReducedOnSoftware();
        Log::Debug("renderer: software rasteriser, starting at reduced quality");
    }
    return sys;
}

std::unique_ptr<RenderSystem> RenderSystem::CreateOffscreen(std::string& error, const std::string& contentDir) {
    return Make(GLContext::CreateOffscreen(error), nullptr, contentDir, error);
}

RenderSystem::RenderSystem(std::unique_ptr<GLContext> context, std::unique_ptr<RenderBackend> backend, Engine* engine)
    : engine_(engine), context_(std::move(context)), backend_(std::move(backend)), meshes_(*backend_) {
    windowed_ = !context_->offscreen();
    software_ = IsSoftwareRenderer(context_->description());
}

RenderSystem::~RenderSystem() {
    if (context_) context_->MakeCurrent();
    backend_.reset();  // before its context
    context_.reset();
}

bool RenderSystem::IsSoftwareRenderer(const std::string& description) {
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader"})
        if (description.find(name) != std::string::npos) return true;
    return false;
}

RenderQuality RenderSystem::quality(Engine& engine) const {
    return reduced_ ? kSoftwareQuality : QualitySettings::CurrentOf(engine);
}

const RenderStats& RenderSystem::stats() const { return backend_->stats(); }
const std::string& RenderSystem::description() const { return context_->description(); }

const RenderFrame& RenderSystem::BuildFrame(Engine& e, int width, int height) {
    const MeshResolver resolve = [this](MeshAsset& a) { return meshes_.Resolve(a); };
    // The view first: poses left for a drawn frame are written where it sees them.
    RenderFrameBuilder::BuildView(e.scene(), width, height, quality(e), frame_);
    e.BeforeDraw(gl::ViewsOf(frame_));
    RenderFrameBuilder::BuildDraws(e.scene(), frame_, &resolve, e.system<Draw2DSource>());
    if (overlay) overlay(frame_);
    return frame_;
}

void RenderSystem::Render() {
    if (!windowed_ || !engine_) return;
    Engine& e = *engine_;
    int w = 0, h = 0;
    context_->DrawableSize(w, h);
    if (w <= 0 || h <= 0) return;  // minimised
    if (w != e.screenWidth() || h != e.screenHeight()) e.SetScreenSize(w, h);
    context_->MakeCurrent();
    BuildFrame(e, w, h);
    if (auto err = backend_->Render(frame_)) {
        // Once: a broken frame every 16 ms would drown the log.
        if (!reportedError_) Log::Error("renderer: " + *err);
        reportedError_ = true;
        return;
    }
    context_->SwapBuffers();
}

std::optional<std::string> RenderSystem::Capture(Engine& e, Image& out) {
    context_->MakeCurrent();
    BuildFrame(e, e.screenWidth(), e.screenHeight());
    return backend_->RenderToImage(frame_, out);
}

std::optional<std::string> RenderSystem::CaptureToFile(Engine& engine, const std::string& path) {
    Image img;
    if (auto err = Capture(engine, img)) return "screenshot " + path + ": " + *err;
    return img.WritePng(path);
}

}  // namespace cw
