// What draws a frame: a graphics backend that sees plain data only (a RenderFrame and mesh data),
// never a scene object. GLRenderer is the one we have; a browser build can bring another.
#pragma once

#include <optional>
#include <string>

#include "platform/render/RenderFrame.h"

namespace cw {

class Image;
class MeshData;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // A content mesh; kNoMesh, with the reason in `error`, when the data cannot be drawn.
    virtual MeshId RegisterMesh(const MeshData& mesh, std::string& error) = 0;
    virtual void UnregisterMesh(MeshId id) = 0;  // the primitives stay
    // Into the current target (the window), camera.width x camera.height; the reason on failure.
    virtual std::optional<std::string> Render(const RenderFrame& frame) = 0;
    // Offscreen at camera.width x camera.height; pixels read back with row 0 at the top.
    virtual std::optional<std::string> RenderToImage(const RenderFrame& frame, Image& out) = 0;
    virtual const RenderStats& stats() const = 0;  // of the last frame
};

}  // namespace cw
