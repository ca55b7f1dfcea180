/*
 * Keeps one framebuffer alive across calls: Ensure returns at once while the request matches the
 * stored size, samples and depth, and otherwise releases everything and builds anew.
 */
#include "platform/render/internal/GLTarget.h"

namespace cw::gl {

void GLTarget::Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
    width = height = 0;
    // No real sample count is -1, and 0 is a valid one (single-sampled storage).
    samples = -1;
}

bool GLTarget::Ensure(int w, int h, int s, bool wantDepth) {
    // This path binds nothing, whereas a rebuild leaves the new framebuffer bound, so callers
    // cannot rely on the binding.
    if (fbo && w == width && h == height && s == samples && wantDepth == withDepth) return true;
    Release();
    width = w;
    height = h;
    samples = s;
    withDepth = wantDepth;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (wantDepth) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Release also clears the stored size, so the next call tries again.
    if (!ok) Release();
    return ok;
}

}  // namespace cw::gl
