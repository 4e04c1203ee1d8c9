/*
 * Creates and owns the GL objects for drawing: shader programs, the font atlas, the sprite
 * buffers, and the meshes and textures added later. create() needs a current context and returns
 * null when there is none or a program is invalid. addMesh() and addTexture() then append to their
 * lists, so an object's position follows the order of the calls. The destructor deletes
 * everything, unless the resources were marked as forgotten.
 */
#include "engine/render/GpuResources.h"

#include <cstddef>

#include "engine/render/Shaders.h"
#include "engine/render/SpriteBatch.h"

namespace engine::render {

namespace {

// Expects GL_RED or GL_RGBA and fills level 0 only. The texture stays bound on return, and
// addTexture() relies on that to add the other levels.
GLuint uploadTexture(glm::ivec2 size, GLenum format, const void* pixels, bool mipmaps) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // GL expects rows to start at multiples of 4 bytes by default. A one-byte-per-texel picture 5
    // texels wide would then be read with a stride of 8 and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, size.x, size.y, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // With the mipmap filter the texture is incomplete until every level down to 1x1 exists, so a
    // caller passing true must supply them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    return name;
}

bool isGlslEs() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && std::string_view(version).find("OpenGL ES") != std::string_view::npos;
}

}  // namespace

GpuResources::GpuResources(bool glslEs, Log& log)
    : lit(kLitShader, glslEs, log),
      tiled(kTiledShader, glslEs, log),
      shadow(kShadowShader, glslEs, log),
      rect(kRectShader, glslEs, log),
      picture(kPictureShader, glslEs, log),
      text(kTextShader, glslEs, log),
      upscale(kUpscaleShader, glslEs, log) {}

std::unique_ptr<GpuResources> GpuResources::create(const Font& font, Log& log) {
    if (!glGetString(GL_VERSION)) {
        log.error("Renderer: no current GL context");
        return nullptr;
    }
    const bool glslEs = isGlslEs();
    std::unique_ptr<GpuResources> gpu(new GpuResources(glslEs, log));
    // The constructor cannot report a failed shader, so each program is checked here. All seven
    // have been built by then, and the log names every one that failed.
    for (const GlProgram* program : {&gpu->lit, &gpu->tiled, &gpu->shadow, &gpu->rect,
                                     &gpu->picture, &gpu->text, &gpu->upscale})
        if (!program->valid()) return nullptr;
    gpu->fontTexture = uploadTexture(font.atlasSize(), GL_RED, font.atlas().data(), false);

    glGenBuffers(1, &gpu->instanceBuffer);
    glGenVertexArrays(1, &gpu->spriteArray);
    glGenBuffers(1, &gpu->spriteVertices);
    glGenBuffers(1, &gpu->spriteIndices);
    // The vertex array records the index buffer binding and the attribute layout, so it must be
    // bound first. Each attribute also remembers the buffer bound to GL_ARRAY_BUFFER when its
    // pointer is set. The buffers themselves get no data yet.
    glBindVertexArray(gpu->spriteArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->spriteVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->spriteIndices);
    const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, params)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, outline)));
    // Unbound so that a later index buffer binding does not replace the one recorded in this
    // array.
    glBindVertexArray(0);

    log.info(std::string("Renderer: ready, shaders as ") + (glslEs ? "GLSL ES 3.00" : "GLSL 3.30"));
    return gpu;
}

GpuResources::~GpuResources() {
    // The names died with their context, so no GL call may be made for them. The programs are
    // members whose destructors run after this body, so each must forget its name as well.
    if (_forgotten) {
        lit.forget();
        tiled.forget();
        shadow.forget();
        rect.forget();
        picture.forget();
        text.forget();
        upscale.forget();
        return;
    }
    for (GpuMesh& mesh : meshes) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    glDeleteTextures(1, &fontTexture);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &spriteArray);
    glDeleteBuffers(1, &spriteVertices);
    glDeleteBuffers(1, &spriteIndices);
}

void GpuResources::addMesh(const MeshData& mesh) {
    GpuMesh gpuMesh;
    gpuMesh.indexCount = static_cast<GLsizei>(mesh.indices.size());
    glGenVertexArrays(1, &gpuMesh.vertexArray);
    glGenBuffers(1, &gpuMesh.vertexBuffer);
    glGenBuffers(1, &gpuMesh.indexBuffer);
    glBindVertexArray(gpuMesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpuMesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpuMesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, colour)));
    // These attributes advance once per instance instead of once per vertex. No pointer is set for
    // them here, so they must be pointed at instance data before the mesh is drawn. The loop needs
    // the locations to be consecutive and clear of 0 to 2, used above.
    for (GLuint location = kInstanceTransform; location <= kInstanceColour; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    meshes.push_back(gpuMesh);
}

void GpuResources::addTexture(const Image& image) {
    textures.push_back(uploadTexture(image.size, GL_RGBA, image.rgba.data(), true));
    // The smaller levels are made here: the driver's own mipmap generation costs a software
    // rasteriser a shader compile of about 0.1 s at launch.
    Image level = image;
    // Ends only at exactly 1x1, so the image must not be empty. An 8x2 picture needs 4x1, 2x1 and
    // 1x1 as levels 1 to 3, since GL halves each side, rounds down and stops at 1.
    for (GLint i = 1; level.size != glm::ivec2(1); ++i) {
        level = halfSize(level);
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.size.x, level.size.y, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.rgba.data());
    }
}

}  // namespace engine::render
