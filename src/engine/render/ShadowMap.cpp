/*
 * Keeps the depth of still casters in a larger texture and fills each frame's map by copying a
 * window out of it. A frame passes through frameBox() first, so that its depths can match the
 * cache's; if cached() then says no, beginCache() is called and the still casters drawn before
 * beginFrame(). An empty _cacheBox marks the cache's contents as unusable.
 */
#include "engine/render/ShadowMap.h"

#include <cmath>

namespace engine::render {

namespace {

// A depth texture of 16-bit depths; `compared` makes the sampler compare and filter them.
GLuint depthTexture(int texels, bool compared) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Map and cache must share this format, because a depth blit requires equal formats on both
    // sides.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, texels, texels, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    const GLint filter = compared ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (compared) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    return name;
}

// Leaves the new framebuffer bound, which the completeness checks in resize() rely on.
GLuint depthFramebuffer(GLuint texture) {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // With no colour attachment, desktop GL 3.3 counts the framebuffer as incomplete unless
    // drawing and reading colour are turned off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    return name;
}

}  // namespace

ShadowMap::~ShadowMap() { release(); }

void ShadowMap::release() {
    if (_mapFramebuffer) glDeleteFramebuffers(1, &_mapFramebuffer);
    if (_cacheFramebuffer) glDeleteFramebuffers(1, &_cacheFramebuffer);
    if (_map) glDeleteTextures(1, &_map);
    if (_cache) glDeleteTextures(1, &_cache);
    forget();
}

void ShadowMap::forget() {
    _map = _mapFramebuffer = _cache = _cacheFramebuffer = 0;
    _texels = 0;
    _cacheBox.reset();
}

// The size is stored only on success, so after a failure the next call tries again. A real resize
// also empties _cacheBox through release(), and ends with framebuffer 0 bound.
bool ShadowMap::resize(int texels) {
    if (texels == _texels && _map) return true;
    release();
    _map = depthTexture(texels, true);
    _mapFramebuffer = depthFramebuffer(_map);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    _cache = depthTexture(2 * texels, false);
    _cacheFramebuffer = depthFramebuffer(_cache);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        release();
        return false;
    }
    _texels = texels;
    return true;
}

// The blit copies raw depth values, which mean the same only on one depth range. For a depth of
// 40, a centre less than 5 away takes over the cache's.
LightBox ShadowMap::frameBox(LightBox frame) const {
    // The depth range follows the cache's while the frame's own centre stays well inside it:
    // the range is long enough (twice the shadow's diameter) for the room either way.
    if (_cacheBox && std::abs(frame.depthCentre - _cacheBox->depthCentre) < frame.depth * 0.125f)
        frame.depthCentre = _cacheBox->depthCentre;
    return frame;
}

LightBox ShadowMap::beginCache(const LightBox& frame) {
    LightBox box = frame;
    box.texels = 2 * frame.texels;
    // Leaves half a map of margin on each side: a 1024 frame at corner 100 gets a 2048 cache from
    // -412 to 1636.
    box.corner = frame.corner - frame.texels / 2;
    _cacheBox = box;
    glBindFramebuffer(GL_FRAMEBUFFER, _cacheFramebuffer);
    glViewport(0, 0, box.texels, box.texels);
    // Clearing obeys the depth mask, so depth writes must be on when this is called.
    glClear(GL_DEPTH_BUFFER_BIT);
    return box;
}

void ShadowMap::beginFrame(const LightBox& frame) {
    if (cached(frame)) {
        // With the cache's corner at -412, a frame that has moved to 130 is copied from texel 542.
        const glm::ivec2 from = frame.corner - _cacheBox->corner;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _cacheFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _mapFramebuffer);
        glBlitFramebuffer(from.x, from.y, from.x + frame.texels, from.y + frame.texels, 0, 0,
                          frame.texels, frame.texels, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        // The blit left the cache bound for reading; this binds the map for both.
        glBindFramebuffer(GL_FRAMEBUFFER, _mapFramebuffer);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, _mapFramebuffer);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glViewport(0, 0, frame.texels, frame.texels);
}

}  // namespace engine::render
