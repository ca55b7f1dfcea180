#include "platform/render/RenderSystem.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/GLContext.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/MeshAsset.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderFrameBuilder.h"
#include "platform/render/Window.h"

namespace cw {

std::unique_ptr<RenderSystem> RenderSystem::CreateForWindow(Window& window, bool vsync, std::string& error) {
    auto sys = std::unique_ptr<RenderSystem>(new RenderSystem());
    sys->window_ = &window;
    sys->context_ = GLContext::CreateForWindow(window.handle(), vsync, error);
    if (!sys->context_) return nullptr;
    sys->renderer_ = GLRenderer::Create(error);
    if (!sys->renderer_) return nullptr;
    Log::Debug("renderer: " + sys->context_->description());
    return sys;
}

std::unique_ptr<RenderSystem> RenderSystem::CreateOffscreen(std::string& error) {
    auto sys = std::unique_ptr<RenderSystem>(new RenderSystem());
    sys->context_ = GLContext::CreateOffscreen(error);
    if (!sys->context_) return nullptr;
    sys->renderer_ = GLRenderer::Create(error);
    if (!sys->renderer_) return nullptr;
    Log::Debug("renderer: " + sys->context_->description());
    return sys;
}

RenderSystem::~RenderSystem() {
    if (context_) context_->MakeCurrent();
    renderer_.reset();  // before its context
    context_.reset();
}

const RenderStats& RenderSystem::stats() const { return renderer_->stats(); }
const std::string& RenderSystem::description() const { return context_->description(); }

MeshId RenderSystem::MeshFor(MeshAsset& asset) {
    auto it = meshes_.find(&asset);
    if (it != meshes_.end()) {
        if (it->second.asset.get() == &asset) return it->second.id;
        if (it->second.id != kNoMesh) renderer_->UnregisterMesh(it->second.id);
        meshes_.erase(it);
    }
    std::string error;
    const MeshId id = renderer_->RegisterMesh(asset.data, error);
    if (id == kNoMesh) Log::Error("mesh/" + asset.name + ": " + error);  // once: remembered as kNoMesh
    meshes_[&asset] = {Ref<MeshAsset>(asset), id};
    return id;
}

void RenderSystem::BuildFrame(int width, int height) {
    Engine& e = Engine::Get();
    const MeshResolver resolve = [this](MeshAsset& a) { return MeshFor(a); };
    RenderFrameBuilder::Build(e.scene(), width, height, QualitySettings::Current(), frame_, &resolve);
    if (overlay) overlay(frame_);
}

void RenderSystem::Render() {
    if (!window_) return;
    Engine& e = Engine::Get();
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    if (w <= 0 || h <= 0) return;  // minimised
    if (w != e.screenWidth() || h != e.screenHeight()) e.SetScreenSize(w, h);
    context_->MakeCurrent();
    BuildFrame(w, h);
    if (auto err = renderer_->Render(frame_)) {
        // Once: a broken frame every 16 ms would drown the log.
        if (!reportedError_) Log::Error("renderer: " + *err);
        reportedError_ = true;
        return;
    }
    context_->SwapBuffers();
}

std::optional<std::string> RenderSystem::Capture(Image& out) {
    Engine& e = Engine::Get();
    context_->MakeCurrent();
    BuildFrame(e.screenWidth(), e.screenHeight());
    return renderer_->RenderToImage(frame_, out);
}

std::optional<std::string> RenderSystem::CaptureToFile(const std::string& path) {
    Image img;
    if (auto err = Capture(img)) return "screenshot " + path + ": " + *err;
    return img.WritePng(path);
}

}  // namespace cw
