#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <sstream>
#include <tuple>

#include "engine/render/GlProgram.h"
#include "engine/render/ModelFile.h"

namespace engine::render {

namespace {

constexpr const char* kFontFile = "fonts/DejaVuSans-Bold.ttf";
constexpr float kOutlineReach = 0.4f;
// Attribute locations of the per-instance data in the lit and shadow shaders.
constexpr GLuint kInstanceTransform = 3;  // a mat4: locations 3 to 6
constexpr GLuint kInstanceColour = 7;  // how far below the edge value 0.5 the widest outline goes

struct GpuMesh {
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
};

struct GpuTexture {
    GLuint name = 0;
};

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

GLuint uploadTexture(glm::ivec2 size, GLenum format, const void* pixels, bool mipmaps) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, size.x, size.y, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return name;
}

void setMatrix(GLint location, const glm::mat4& matrix) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(matrix));
}

void setVector(GLint location, glm::vec3 vector) {
    glUniform3fv(location, 1, glm::value_ptr(vector));
}

}  // namespace

struct Renderer::Gpu {
    explicit Gpu(bool glslEs, Log& log)
        : lit(kLitShader, glslEs, log),
          shadow(kShadowShader, glslEs, log),
          sprite(kSpriteShader, glslEs, log) {}
    ~Gpu() {
        for (GpuMesh& mesh : meshes) {
            glDeleteVertexArrays(1, &mesh.vertexArray);
            glDeleteBuffers(1, &mesh.vertexBuffer);
            glDeleteBuffers(1, &mesh.indexBuffer);
        }
        for (GpuTexture& texture : textures) glDeleteTextures(1, &texture.name);
        glDeleteTextures(1, &shadowMap);
        glDeleteFramebuffers(1, &shadowFramebuffer);
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteVertexArrays(1, &spriteArray);
        glDeleteBuffers(1, &spriteVertices);
        glDeleteBuffers(1, &spriteIndices);
    }

    GlProgram lit, shadow, sprite;
    std::vector<GpuMesh> meshes;
    std::vector<GpuTexture> textures;
    GLuint shadowMap = 0, shadowFramebuffer = 0;
    GLuint spriteArray = 0, spriteVertices = 0, spriteIndices = 0;
    GLuint instanceBuffer = 0;  // the frame's mesh instances: transform and tint each
    GLuint fontTexture = 0;
};

std::unique_ptr<Renderer> Renderer::create(const std::string& dataDir, Log& log) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        log.error("Renderer: no current GL context");
        return nullptr;
    }
    const bool glslEs = std::string_view(version).find("OpenGL ES") != std::string_view::npos;
    auto gpu = std::make_unique<Gpu>(glslEs, log);
    if (!gpu->lit.valid() || !gpu->shadow.valid() || !gpu->sprite.valid()) return nullptr;

    const auto fontData = readFile(dataDir + "/" + kFontFile);
    if (!fontData) {
        log.error("Renderer: the font " + dataDir + "/" + kFontFile + " is missing");
        return nullptr;
    }
    std::string error;
    auto font = Font::fromTrueType({fontData->begin(), fontData->end()}, error);
    if (!font) {
        log.error("Renderer: the font " + std::string(kFontFile) + " is unusable: " + error);
        return nullptr;
    }
    gpu->fontTexture = uploadTexture(font->atlasSize(), GL_RED, font->atlas().data(), false);
    gpu->textures.push_back({gpu->fontTexture});

    // The shadow map: depth compared in the sampler, bilinear, so each tap is already soft.
    glGenTextures(1, &gpu->shadowMap);
    glBindTexture(GL_TEXTURE_2D, gpu->shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &gpu->shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu->shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, gpu->shadowMap, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        log.error("Renderer: the shadow map framebuffer is incomplete");
        return nullptr;
    }

    glGenBuffers(1, &gpu->instanceBuffer);
    glGenVertexArrays(1, &gpu->spriteArray);
    glGenBuffers(1, &gpu->spriteVertices);
    glGenBuffers(1, &gpu->spriteIndices);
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
    glBindVertexArray(0);

    log.info(std::string("Renderer: ready, shaders as ") + (glslEs ? "GLSL ES 3.00" : "GLSL 3.30"));
    return std::unique_ptr<Renderer>(new Renderer(std::move(gpu), std::move(*font), dataDir, log));
}

Renderer::Renderer(std::unique_ptr<Gpu> gpu, Font font, std::string dataDir, Log& log)
    : _gpu(std::move(gpu)), _font(std::move(font)), _dataDir(std::move(dataDir)), _log(log) {}

Renderer::~Renderer() = default;

MeshId Renderer::primitive(Shape shape) {
    const int key = static_cast<int>(shape);
    auto found = _primitives.find(key);
    if (found != _primitives.end()) return found->second;
    ShapeParams params;
    params.shape = shape;
    params.segments = 20;
    const MeshId id = addMesh(makeShape(params));
    _primitives.emplace(key, id);
    return id;
}

MeshId Renderer::addMesh(const MeshData& mesh) {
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
    glBindBuffer(GL_ARRAY_BUFFER, _gpu->instanceBuffer);
    for (GLuint location = kInstanceTransform; location <= kInstanceColour; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    pointInstances(0);
    glBindVertexArray(0);
    _gpu->meshes.push_back(gpuMesh);
    return MeshId{static_cast<std::uint32_t>(_gpu->meshes.size())};
}

std::optional<ModelId> Renderer::model(std::string_view name) {
    const std::string key(name);
    auto found = _models.find(key);
    if (found != _models.end()) return found->second;
    const std::string path = _dataDir + "/models/" + key + ".json";
    const auto text = readFile(path);
    if (!text) {
        _log.error("Renderer: the model " + path + " is missing");
        return std::nullopt;
    }
    std::string error;
    const auto definition = parseModel(*text, error);
    if (!definition) {
        _log.error("Renderer: the model " + path + " is malformed: " + error);
        return std::nullopt;
    }
    // A model is one merged mesh; its id shares the mesh's number.
    const ModelId id{addMesh(buildModelMesh(*definition)).value};
    _models.emplace(key, id);
    return id;
}

std::optional<TextureId> Renderer::texture(std::string_view name) {
    const std::string key(name);
    auto found = _textures.find(key);
    if (found != _textures.end()) return found->second;
    std::string error;
    const auto image = loadImage(_dataDir + "/textures/" + key + ".png", error);
    if (!image) {
        _log.error("Renderer: " + error);
        return std::nullopt;
    }
    const TextureId id = addTexture(*image);
    _textures.emplace(key, id);
    return id;
}

TextureId Renderer::addTexture(const Image& image) {
    _gpu->textures.push_back({uploadTexture(image.size, GL_RGBA, image.rgba.data(), true)});
    return TextureId{static_cast<std::uint32_t>(_gpu->textures.size())};
}

void Renderer::begin(const FrameSetup& setup) {
    _frame = setup;
    const glm::vec2 viewport = glm::max(glm::vec2(setup.viewport), glm::vec2(1.0f));
    _viewProjection = viewProjection(setup.camera, viewport.x / viewport.y);
    _lightViewProjection = lightViewProjection(setup.lighting, setup.camera.target, kShadowMapSize);
    _opaque.clear();
    _transparent.clear();
    _billboards.clear();
    _ui.clear();
    _world.clear();
}

void Renderer::drawMesh(MeshId mesh, const glm::mat4& transform, glm::vec4 colour,
                        bool castsShadow) {
    if (!mesh || mesh.value > _gpu->meshes.size() || colour.a <= 0.0f) return;
    if (colour.a < 1.0f) {
        _transparent.push_back({mesh.value, transform, colour, false});
    } else {
        _opaque.push_back({mesh.value, transform, colour, castsShadow});
    }
}

void Renderer::drawModel(ModelId model, const glm::mat4& transform, glm::vec4 tint,
                         bool castsShadow) {
    drawMesh(MeshId{model.value}, transform, tint, castsShadow);
}

void Renderer::drawBillboard(TextureId texture, glm::vec3 centre, glm::vec2 size, glm::vec4 tint,
                             std::optional<BillboardOrder> order) {
    if (!texture || texture.value > _gpu->textures.size()) return;
    // The camera's right and up, from the rows of the view rotation.
    const glm::mat4 view = viewMatrix(_frame.camera);
    const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
    const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
    const glm::vec3 x = right * size.x * 0.5f, y = up * size.y * 0.5f;
    const BillboardOrder sorting = order.value_or(BillboardOrder{centre, 0.0f});
    BillboardDraw draw{glm::distance(sorting.anchor, _frame.camera.position),
                       sorting.layer,
                       _gpu->textures[texture.value - 1].name,
                       {{{centre - x + y, centre + x + y, centre + x - y, centre - x - y},
                         {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}}},
                       tint,
                       glm::vec4(1.0f, 0.0f, 0.0f, 0.0f)};
    _billboards.push_back(std::move(draw));
}

void Renderer::drawBillboardText(std::string_view text, glm::vec3 centre, const TextStyle& style) {
    const glm::mat4 view = viewMatrix(_frame.camera);
    const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
    const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
    // Lay out in pixels of a nominal height, then map pixels onto the camera-facing plane.
    constexpr float kPixels = 64.0f;
    const float perPixel = style.size / kPixels;
    const glm::vec2 extent = _font.measure(text, kPixels);
    const auto quads = _font.layout(text, -extent * 0.5f, kPixels);
    auto toWorld = [&](glm::vec2 p) {
        return centre + right * p.x * perPixel - up * p.y * perPixel;
    };
    const float depth = glm::distance(centre, _frame.camera.position);
    auto layer = [&](glm::vec4 colour, float edge) {
        BillboardDraw draw{depth, 0.0f, _gpu->fontTexture, {}, colour, glm::vec4(2.0f, edge, 0, 0)};
        for (const GlyphQuad& q : quads) {
            draw.quads.push_back({{toWorld(q.min), toWorld({q.max.x, q.min.y}), toWorld(q.max),
                                   toWorld({q.min.x, q.max.y})},
                                  {q.uvMin, glm::vec2(q.uvMax.x, q.uvMin.y), q.uvMax,
                                   glm::vec2(q.uvMin.x, q.uvMax.y)}});
        }
        _billboards.push_back(std::move(draw));
    };
    if (style.outlineColour.a > 0.0f)
        layer(style.outlineColour, 0.5f - kOutlineReach * style.outline);
    layer(style.colour, 0.5f);
}

void Renderer::drawRect(const Rect& rect, float cornerRadius, glm::vec4 colour) {
    const glm::vec2 half = rect.size * 0.5f;
    const glm::vec2 min = rect.position, max = rect.position + rect.size;
    const float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    _ui.addQuad({glm::vec3(min, 0), glm::vec3(max.x, min.y, 0), glm::vec3(max, 0),
                 glm::vec3(min.x, max.y, 0)},
                {-half, glm::vec2(half.x, -half.y), half, glm::vec2(-half.x, half.y)}, colour,
                glm::vec4(0.0f, half, radius), kNoTexture);
}

void Renderer::drawImage(TextureId texture, const Rect& rect, glm::vec4 tint) {
    if (!texture || texture.value > _gpu->textures.size()) return;
    const glm::vec2 min = rect.position, max = rect.position + rect.size;
    _ui.addQuad({glm::vec3(min, 0), glm::vec3(max.x, min.y, 0), glm::vec3(max, 0),
                 glm::vec3(min.x, max.y, 0)},
                {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}, tint,
                glm::vec4(1.0f, 0.0f, 0.0f, 0.0f), _gpu->textures[texture.value - 1].name);
}

void Renderer::addText(SpriteBatch& batch, std::string_view text, glm::vec2 topLeft,
                       const TextStyle& style, float edge, glm::vec4 colour) const {
    for (const GlyphQuad& q : _font.layout(text, topLeft, style.size)) {
        batch.addQuad(
            {glm::vec3(q.min, 0), glm::vec3(q.max.x, q.min.y, 0), glm::vec3(q.max, 0),
             glm::vec3(q.min.x, q.max.y, 0)},
            {q.uvMin, glm::vec2(q.uvMax.x, q.uvMin.y), q.uvMax, glm::vec2(q.uvMin.x, q.uvMax.y)},
            colour, glm::vec4(2.0f, edge, 0, 0), _gpu->fontTexture);
    }
}

void Renderer::drawText(std::string_view text, glm::vec2 position, const TextStyle& style) {
    const float width = _font.measure(text, style.size).x;
    const float shift = style.align == Align::Left     ? 0.0f
                        : style.align == Align::Centre ? width * 0.5f
                                                       : width;
    const glm::vec2 topLeft{position.x - shift, position.y};
    if (style.outlineColour.a > 0.0f) {
        addText(_ui, text, topLeft, style, 0.5f - kOutlineReach * style.outline,
                style.outlineColour);
    }
    addText(_ui, text, topLeft, style, 0.5f, style.colour);
}

glm::vec2 Renderer::measureText(std::string_view text, float size) const {
    return _font.measure(text, size);
}

glm::vec3 Renderer::worldToScreen(glm::vec3 point) const {
    const glm::vec4 clip = _viewProjection * glm::vec4(point, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(_frame.viewport.x),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(_frame.viewport.y), ndc.z * 0.5f + 0.5f};
}

void Renderer::uploadInstances() {
    // Grouping by mesh turns many copies of one model (floor tiles, chairs) into one call.
    // What lies flat on the floor (casting no shadow) goes last and the highest of it first, so
    // that whatever stands on it or covers it (the tiles over the ground) hides it before it
    // is shaded.
    auto order = [](const MeshDraw& draw) {
        return std::make_tuple(!draw.castsShadow, draw.castsShadow ? 0.0f : -draw.transform[3].y,
                               draw.mesh);
    };
    std::stable_sort(_opaque.begin(), _opaque.end(), [&order](const MeshDraw& a, const MeshDraw& b) {
        return order(a) < order(b);
    });
    const glm::vec3 eye = _frame.camera.position;
    std::stable_sort(_transparent.begin(), _transparent.end(),
                     [&eye](const MeshDraw& a, const MeshDraw& b) {
                         return glm::distance(glm::vec3(a.transform[3]), eye) >
                                glm::distance(glm::vec3(b.transform[3]), eye);
                     });
    _instances.clear();
    _runs.clear();
    auto add = [this](const MeshDraw& draw, bool joinable) {
        const bool joins = joinable && !_runs.empty() && _runs.back().mesh == draw.mesh &&
                           _runs.back().castsShadow == draw.castsShadow;
        if (joins) {
            ++_runs.back().count;
        } else {
            _runs.push_back(
                {draw.mesh, static_cast<std::uint32_t>(_instances.size()), 1, draw.castsShadow});
        }
        _instances.push_back(draw);
    };
    for (const MeshDraw& draw : _opaque) add(draw, true);
    _opaqueRuns = _runs.size();
    for (const MeshDraw& draw : _transparent) add(draw, false);  // each keeps its own depth order
    glBindBuffer(GL_ARRAY_BUFFER, _gpu->instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(MeshDraw)),
                 _instances.data(), GL_STREAM_DRAW);
}

void Renderer::pointInstances(std::uint32_t first) {
    // The instance attributes read MeshDraw records straight from the uploaded list.
    const auto stride = static_cast<GLsizei>(sizeof(MeshDraw));
    const std::size_t base = first * sizeof(MeshDraw);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(kInstanceTransform + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(MeshDraw, transform) +
                                                      column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(kInstanceColour, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshDraw, colour)));
}

void Renderer::drawRuns(std::size_t begin, std::size_t end, bool shadowPass) {
    for (std::size_t i = begin; i < end; ++i) {
        const InstanceRun& run = _runs[i];
        if (shadowPass && !run.castsShadow) continue;
        const GpuMesh& mesh = _gpu->meshes[run.mesh - 1];
        glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, _gpu->instanceBuffer);
        pointInstances(run.first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(run.count));
        ++_stats.drawCalls;
        _stats.triangles += mesh.indexCount / 3 * static_cast<int>(run.count);
    }
}

void Renderer::drawSprites(const SpriteBatch& batch, const glm::mat4& projection) {
    if (batch.empty()) return;
    _gpu->sprite.use();
    setMatrix(_gpu->sprite.uniform("uProjection"), projection);
    glUniform1i(_gpu->sprite.uniform("uTexture"), 0);
    glBindVertexArray(_gpu->spriteArray);
    glBindBuffer(GL_ARRAY_BUFFER, _gpu->spriteVertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(SpriteVertex)),
                 batch.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batch.indices().size() * sizeof(std::uint32_t)),
                 batch.indices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const SpriteRun& run : batch.runs()) {
        glBindTexture(GL_TEXTURE_2D, run.texture == kNoTexture ? _gpu->fontTexture : run.texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(run.firstIndex * sizeof(std::uint32_t)));
        ++_stats.drawCalls;
        _stats.triangles += static_cast<int>(run.indexCount / 3);
    }
}

void Renderer::end() {
    _stats = {};
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);

    // Shadow pass: every solid thing, seen from the sun. Front faces are dropped so that lit
    // surfaces do not shadow themselves.
    glBindFramebuffer(GL_FRAMEBUFFER, _gpu->shadowFramebuffer);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glCullFace(GL_FRONT);
    uploadInstances();
    _gpu->shadow.use();
    setMatrix(_gpu->shadow.uniform("uLightViewProjection"), _lightViewProjection);
    drawRuns(0, _opaqueRuns, true);
    glCullFace(GL_BACK);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glFrontFace(GL_CW);  // the camera's projection mirrors the winding (see viewProjection)
    glViewport(0, 0, _frame.viewport.x, _frame.viewport.y);
    glClearColor(_frame.background.r, _frame.background.g, _frame.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    GlProgram& lit = _gpu->lit;
    lit.use();
    setMatrix(lit.uniform("uViewProjection"), _viewProjection);
    setMatrix(lit.uniform("uLightViewProjection"), _lightViewProjection);
    setVector(lit.uniform("uToLight"), -glm::normalize(_frame.lighting.direction));
    setVector(lit.uniform("uCameraPosition"), _frame.camera.position);
    setVector(lit.uniform("uKeyColour"), _frame.lighting.key);
    setVector(lit.uniform("uSkyColour"), _frame.lighting.sky);
    setVector(lit.uniform("uGroundColour"), _frame.lighting.ground);
    glUniform1f(lit.uniform("uShadowTexel"), 1.0f / kShadowMapSize);
    glUniform1i(lit.uniform("uShadowMap"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _gpu->shadowMap);
    drawRuns(0, _opaqueRuns, false);

    // See-through meshes and billboards: far to near, blended, leaving the depth buffer alone.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawRuns(_opaqueRuns, _runs.size(), false);

    glDisable(GL_CULL_FACE);
    std::stable_sort(_billboards.begin(), _billboards.end(),
                     [](const BillboardDraw& a, const BillboardDraw& b) {
                         return std::tie(a.depth, a.layer) > std::tie(b.depth, b.layer);
                     });
    for (const BillboardDraw& draw : _billboards) {
        for (const auto& [corners, uvs] : draw.quads) {
            _world.addQuad(corners, uvs, draw.colour, draw.params, draw.texture);
        }
    }
    drawSprites(_world, _viewProjection);

    glDisable(GL_DEPTH_TEST);
    const glm::vec2 size = _frame.viewport;
    drawSprites(_ui, glm::ortho(0.0f, size.x, size.y, 0.0f, -1.0f, 1.0f));

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

}  // namespace engine::render
