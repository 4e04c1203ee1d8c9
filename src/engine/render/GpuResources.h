#pragma once
// Every GL object the renderer draws with: its programs, the shadow map, the scaled scene's
// target, the sprite and instance buffers, the uploaded meshes and textures. Made on the current
// context; the renderer keeps the CPU copies, so that all of it can be dropped and made again
// after a lost context.

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/ShadowMap.h"
#include "platform/Log.h"

namespace engine::render {

struct GpuMesh {
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
};

// Attribute locations of the per-instance data in the lit and shadow shaders.
inline constexpr GLuint kInstanceTransform = 3;  // a mat4: locations 3 to 6
inline constexpr GLuint kInstanceColour = 7;

class GpuResources {
  public:
    /// The programs, the buffers and the font's atlas; nullptr and an error line when the
    /// context cannot make them.
    static std::unique_ptr<GpuResources> create(const Font& font, Log& log);
    /// Deletes the GL objects, unless forget() said they died with their context.
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    /// The context is gone and its objects with it: nothing is deleted at destruction.
    void forget() {
        _forgotten = true;
        sceneTarget.forget();
        shadowMap.forget();
    }

    /// Uploads a mesh; its vertex array also reads per-instance attributes, pointed at the
    /// instance buffer before each draw.
    void addMesh(const MeshData& mesh);
    /// Uploads a picture (premultiplied RGBA) with mipmaps.
    void addTexture(const Image& image);

    GlProgram lit, tiled, shadow, rect, picture, text, upscale;
    std::vector<GpuMesh> meshes;   // in the order added
    std::vector<GLuint> textures;  // in the order added
    GLuint fontTexture = 0;
    GLuint spriteArray = 0, spriteVertices = 0, spriteIndices = 0;
    GLuint instanceBuffer = 0;  // the frame's mesh instances: transform and tint each
    SceneTarget sceneTarget;    // the 3D scene below the window's resolution, made when first used
    ShadowMap shadowMap;        // sized by the renderer before each frame

  private:
    explicit GpuResources(bool glslEs, Log& log);
    bool _forgotten = false;
};

}  // namespace engine::render
