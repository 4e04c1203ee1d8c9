/*
 * Gathers a frame's draw calls into lists and turns them into GL calls at its end. begin() sets
 * the camera and empties the lists, the draw methods fill them, and end() compares fingerprints to
 * decide whether to draw nothing, show the kept scene again or draw it anew. A new scene takes the
 * shadow pass first, which also sorts and uploads the mesh instances, then solid meshes,
 * see-through meshes, billboards and last the interface. Ids of meshes and textures are positions
 * counted from 1 in the CPU lists, which the GPU lists must match. The lists are sorted in place
 * while drawing, so each frame needs its own begin().
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/vector_relational.hpp>
#include <limits>
#include <tuple>
#include <utility>

#include "engine/render/GpuResources.h"
#include "engine/render/ModelFile.h"

namespace engine::render {

namespace {

constexpr const char* kFontAtlas = "fonts/DejaVuSans-Bold.atlas";
constexpr float kOutlineReach = 0.4f;
// The font atlas's id among the textures, beside the pictures' 1, 2, ...
constexpr std::uint32_t kFontTextureId = std::numeric_limits<std::uint32_t>::max();
// Casters lower than this (cash, plates) leave no shadow worth a pass.
constexpr float kLeastCasterHeight = 0.15f;

// The distance-field value where a text's outline ends, from its style's width.
float outlineEdge(const TextStyle& style) { return 0.5f - kOutlineReach * style.outline; }

void setMatrix(GLint location, const glm::mat4& matrix) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(matrix));
}

void setVector(GLint location, glm::vec3 vector) {
    glUniform3fv(location, 1, glm::value_ptr(vector));
}

}  // namespace

// The font is loaded first because the GPU resources are made from it, and it is moved into the
// renderer after they have read it. If either fails, the result is nullptr and an error is logged.
std::unique_ptr<Renderer> Renderer::create(const FileService& files, Log& log) {
    std::string error;
    auto font = Font::load(files, kFontAtlas, error);
    if (!font) {
        log.error("Renderer: " + error);
        return nullptr;
    }
    auto gpu = GpuResources::create(*font, log);
    if (!gpu) return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(std::move(gpu), std::move(*font), files, log));
}

Renderer::Renderer(std::unique_ptr<GpuResources> gpu, Font font, const FileService& files, Log& log)
    : _gpu(std::move(gpu)), _font(std::move(font)), _files(files), _log(log) {}

Renderer::~Renderer() = default;

// With a lost context, forget() has to come before the reset, or the destructor would delete
// objects that died with it. Meshes, pictures and font stay on the CPU for rebuildGpu(), and end()
// draws nothing until then.
void Renderer::dropGpu(bool contextLost) {
    if (_gpu && contextLost) _gpu->forget();
    _gpu.reset();
    _sceneKept = false;
    forgetShown();
}

// Makes the GL objects anew from the CPU copies. The new set becomes _gpu after it is complete; on
// failure _gpu stays empty.
bool Renderer::rebuildGpu() {
    _gpu.reset();
    auto gpu = GpuResources::create(_font, _log);
    if (!gpu) return false;
    // Uploading in the order of the CPU lists keeps every id already handed out valid, since id n
    // is read from place n - 1.
    for (const MeshSource& mesh : _meshes) gpu->addMesh(mesh.data);
    for (const Image& image : _images) gpu->addTexture(image);
    _gpu = std::move(gpu);
    // A new context gets a fresh try at the scene target, even if the last one could not make it.
    _sceneKept = _sceneTargetFailed = false;
    forgetShown();
    return true;
}

// Each shape is built and uploaded at its first use; later calls return the same id.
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

MeshId Renderer::addMesh(const MeshData& mesh) { return addMesh(mesh, nullptr); }

MeshId Renderer::addMesh(const MeshData& mesh, const MeshData* shadowStandIn) {
    std::uint32_t standIn = 0;  // an empty stand-in: the mesh casts no shadow
    if (shadowStandIn && !shadowStandIn->indices.empty()) standIn = addMesh(*shadowStandIn).value;
    glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Vertex& vertex : mesh.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    // With no vertices the bounds would still hold their extreme start values, and height and
    // radius would make no sense.
    if (mesh.vertices.empty()) low = high = glm::vec3(0.0f);
    const auto id = static_cast<std::uint32_t>(_meshes.size() + 1);
    // The sphere reaches the corners of the bounding box: a box of 2 x 1 x 2 has a diagonal of 3
    // and so a radius of 1.5. The mesh is its own coarse version until model() sets another.
    _meshes.push_back({mesh, shadowStandIn ? standIn : id, id, high.y - low.y, (low + high) * 0.5f,
                       glm::distance(low, high) * 0.5f, std::nullopt});
    // While the GPU side is dropped, the CPU copy is enough: rebuildGpu() uploads it later.
    if (_gpu) _gpu->addMesh(_meshes.back().data);
    return MeshId{id};
}

// A model is read and built once per name. A failure is not remembered, so the next call reads the
// file again and logs again.
std::optional<ModelId> Renderer::model(std::string_view name) {
    const std::string key(name);
    auto found = _models.find(key);
    if (found != _models.end()) return found->second;
    const std::string path = "models/" + key + ".json";
    std::string error;
    const auto text = _files.read(path, error);
    if (!text) {
        _log.error("Renderer: the model " + path + " is missing: " + error);
        return std::nullopt;
    }
    const auto definition = parseModel(*text, error);
    if (!definition) {
        _log.error("Renderer: the model " + path + " is malformed: " + error);
        return std::nullopt;
    }
    // A model is one merged mesh; its id shares the mesh's number. A coarser stand-in of it
    // is drawn into the shadow map.
    const MeshData shadow = buildShadowMesh(*definition);
    const ModelId id{addMesh(buildModelMesh(*definition), &shadow).value};
    const MeshData coarse = buildCoarseModelMesh(*definition);
    // The coarse mesh is worth an id of its own when it has fewer indices; otherwise the model
    // keeps drawing its full mesh.
    if (coarse.indices.size() < _meshes[id.value - 1].data.indices.size()) {
        const std::uint32_t coarseId = addMesh(coarse, nullptr).value;
        // The entry is looked up again by index, since addMesh() may have moved the list's
        // elements in memory.
        _meshes[id.value - 1].coarseMesh = coarseId;
    }
    // Kept with the full mesh's entry, where drawRuns() looks even when it draws the coarse one.
    _meshes[id.value - 1].tiles = definition->tiles;
    _models.emplace(key, id);
    return id;
}

std::optional<TextureId> Renderer::texture(std::string_view name) {
    const std::string key(name);
    auto found = _textures.find(key);
    if (found != _textures.end()) return found->second;
    std::string error;
    const std::string path = "textures/" + key + ".png";
    const auto bytes = _files.read(path, error);
    // If the read failed, decoding is skipped and `error` still holds the reason from the read.
    const auto image = bytes ? decodeImage(*bytes, path, error) : std::nullopt;
    if (!image) {
        _log.error("Renderer: " + error);
        return std::nullopt;
    }
    const TextureId id = addTexture(*image);
    _textures.emplace(key, id);
    return id;
}

TextureId Renderer::addTexture(const Image& image) {
    _images.push_back(image);
    if (_gpu) _gpu->addTexture(image);
    // The count after the push is the new picture's id, so the first one is 1.
    return TextureId{static_cast<std::uint32_t>(_images.size())};
}

// Must come before the frame's draw calls, which use this camera and these planes to cull meshes,
// turn billboards and measure depth.
void Renderer::begin(const FrameSetup& setup) {
    _frame = setup;
    // At least 1 x 1, so that a window of no height does not divide by zero in the aspect ratio.
    const glm::vec2 viewport = glm::max(glm::vec2(setup.viewport), glm::vec2(1.0f));
    _viewProjection = viewProjection(setup.camera, viewport.x / viewport.y);
    // The frustum's planes from the rows of the matrix, pointing inwards.
    const glm::mat4 rows = glm::transpose(_viewProjection);
    // A point is inside when each of its clip coordinates lies between -w and w. For x this means
    // row 3 plus row 0 and row 3 minus row 0 both give at least 0, hence two planes per axis.
    for (int i = 0; i < 3; ++i) {
        _viewPlanes[2 * i] = rows[3] + rows[i];
        _viewPlanes[2 * i + 1] = rows[3] - rows[i];
    }
    // With normals of unit length a plane gives a true distance, which pixelsOnScreen() compares
    // with a radius.
    for (glm::vec4& plane : _viewPlanes) plane /= glm::length(glm::vec3(plane));
    _opaque.clear();
    _transparent.clear();
    _billboards.clear();
    _ui.clear();
    _world.clear();
    _cover.reset();
}

// Queues a mesh for this frame; an unknown id or an invisible colour is dropped quietly.
void Renderer::drawMesh(MeshId mesh, const glm::mat4& transform, glm::vec4 colour,
                        bool castsShadow) {
    if (!mesh || mesh.value > _meshes.size() || colour.a <= 0.0f) return;
    const MeshSource& source = _meshes[mesh.value - 1];
    // The length of the transform's second column is its scale along the mesh's y axis: a mesh 0.1
    // high at scale 2 counts as 0.2 and casts, at scale 1 it does not.
    castsShadow = castsShadow && source.shadowMesh &&
                  source.height * glm::length(glm::vec3(transform[1])) >= kLeastCasterHeight;
    const float pixels = pixelsOnScreen(source, transform);
    const bool seen = pixels >= 0.0f;
    // A solid mesh outside the view is kept if it casts, because its shadow may fall into the
    // picture.
    if (!seen && (colour.a < 1.0f || !castsShadow)) return;  // neither seen nor casting a shadow
    const bool coarse = pixels < kCoarsePixels;
    // See-through meshes go to a list of their own, sorted by distance, and cast no shadow
    // whatever the caller asked.
    if (colour.a < 1.0f) {
        _transparent.push_back({mesh.value, transform, colour, false, false, seen, coarse});
    } else {
        _opaque.push_back({mesh.value, transform, colour, castsShadow, false, seen, coarse});
    }
}

float Renderer::pixelsOnScreen(const MeshSource& mesh, const glm::mat4& transform) const {
    // A sphere round the mesh, placed and scaled by its largest axis: outside the frustum it is
    // not seen (-1), else its radius in the scene's pixels as seen from its distance.
    const glm::vec3 centre(transform * glm::vec4(mesh.centre, 1.0f));
    const float scale =
        std::max({glm::length(glm::vec3(transform[0])), glm::length(glm::vec3(transform[1])),
                  glm::length(glm::vec3(transform[2]))});
    const float radius = mesh.radius * scale;
    // The sphere is out of view when it lies wholly behind one plane. Near a corner of the frustum
    // it may pass without being visible, which costs a draw but loses nothing.
    for (const glm::vec4& plane : _viewPlanes)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return -1.0f;
    const float sceneHeight = static_cast<float>(std::max(_frame.viewport.y, 1)) * _renderScale;
    // At 720 scene pixels and a field of view of 90 degrees this is 360 / tan(45) = 360, so a
    // radius of 1 at distance 10 covers 36 pixels.
    const float pixelsPerUnitAtOne =
        sceneHeight * 0.5f / std::tan(glm::radians(_frame.camera.fovDegrees) * 0.5f);
    const float distance = glm::distance(centre, _frame.camera.position);
    // With the camera inside the sphere the size is as large as it can be, so the mesh is drawn in
    // full detail.
    return distance > radius ? radius * pixelsPerUnitAtOne / distance
                             : std::numeric_limits<float>::max();
}

void Renderer::drawModel(ModelId model, const glm::mat4& transform, glm::vec4 tint,
                         bool castsShadow) {
    drawMesh(MeshId{model.value}, transform, tint, castsShadow);
}

// Queues a picture that faces the camera. Its depth is measured from the anchor, so several
// billboards with one anchor sort as a group and their layers decide among them.
void Renderer::drawBillboard(TextureId texture, glm::vec3 centre, glm::vec2 size, glm::vec4 tint,
                             std::optional<BillboardOrder> order) {
    if (!texture || texture.value > _images.size()) return;
    // The camera's right and up, from the rows of the view rotation.
    const glm::mat4 view = viewMatrix(_frame.camera);
    // glm stores matrices by column, so a row of the view matrix is gathered across three columns.
    const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
    const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
    const glm::vec3 x = right * size.x * 0.5f, y = up * size.y * 0.5f;
    const BillboardOrder sorting = order.value_or(BillboardOrder{centre, 0.0f});
    // The corners run top left, top right, bottom right, bottom left. The first row of a picture
    // is its top, so v is 0 at the upper corners.
    BillboardDraw draw{glm::distance(sorting.anchor, _frame.camera.position),
                       sorting.layer,
                       texture.value,
                       {{{centre - x + y, centre + x + y, centre + x - y, centre - x - y},
                         {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}}},
                       tint,
                       glm::vec4(0.0f),
                       glm::vec4(0.0f)};
    _billboards.push_back(std::move(draw));
}

// The text is centred on the point, and all its glyphs share one entry and one depth, so sorting
// cannot pull a word apart.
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
        // Layout has y running down and the world's up vector points the other way, hence the
        // minus.
        return centre + right * p.x * perPixel - up * p.y * perPixel;
    };
    BillboardDraw draw{glm::distance(centre, _frame.camera.position),
                       0.0f,
                       kFontTextureId,
                       {},
                       style.colour,
                       glm::vec4(0.0f, outlineEdge(style), 0, 0),
                       style.outlineColour};
    for (const GlyphQuad& q : quads) {
        draw.quads.push_back(
            {{toWorld(q.min), toWorld({q.max.x, q.min.y}), toWorld(q.max),
              toWorld({q.min.x, q.max.y})},
             {q.uvMin, glm::vec2(q.uvMax.x, q.uvMin.y), q.uvMax, glm::vec2(q.uvMin.x, q.uvMax.y)}});
    }
    _billboards.push_back(std::move(draw));
}

void Renderer::drawRect(const Rect& rect, float cornerRadius, glm::vec4 colour) {
    // An opaque rectangle over the whole viewport (an advertisement's card, a fade at its
    // darkest) hides the scene and the interface below it: the frame starts from its colour.
    const bool square = cornerRadius <= 0.0f || std::min(rect.size.x, rect.size.y) <= 0.0f;
    // Rounded corners or any transparency would let something show through, so such a rectangle is
    // drawn the normal way.
    if (square && colour.a >= 1.0f &&
        glm::all(glm::lessThanEqual(rect.position, glm::vec2(0.0f))) &&
        glm::all(glm::greaterThanEqual(rect.position + rect.size, glm::vec2(_frame.viewport)))) {
        // What was queued so far lies under the cover and is thrown away; what is drawn later
        // still goes on top.
        _ui.clear();
        _cover = colour;
        return;
    }
    if (colour.a <= 0.0f) return;  // adds nothing to the picture, but its pixels cost all the same
    const glm::vec2 half = rect.size * 0.5f;
    const glm::vec2 min = rect.position, max = rect.position + rect.size;
    // A radius cannot pass half the shorter side: on a rectangle of 100 x 20 a radius of 30
    // becomes 10.
    const float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    // The texture coordinates carry the position measured from the rectangle's centre, and the
    // parameters its half size and radius, which together describe the rounded outline.
    _ui.addQuad({glm::vec3(min, 0), glm::vec3(max.x, min.y, 0), glm::vec3(max, 0),
                 glm::vec3(min.x, max.y, 0)},
                {-half, glm::vec2(half.x, -half.y), half, glm::vec2(-half.x, half.y)}, colour,
                glm::vec4(0.0f, half, radius), kNoTexture);
}

void Renderer::drawImage(TextureId texture, const Rect& rect, glm::vec4 tint) {
    if (!texture || texture.value > _images.size() || tint.a <= 0.0f) return;
    const glm::vec2 min = rect.position, max = rect.position + rect.size;
    _ui.addQuad({glm::vec3(min, 0), glm::vec3(max.x, min.y, 0), glm::vec3(max, 0),
                 glm::vec3(min.x, max.y, 0)},
                {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}, tint,
                glm::vec4(0.0f), texture.value);
}

// `position` is the top of the text and, by alignment, its left end, centre or right end. Text is
// skipped when letter and outline are both invisible.
void Renderer::drawText(std::string_view text, glm::vec2 position, const TextStyle& style) {
    if (style.colour.a <= 0.0f && style.outlineColour.a <= 0.0f) return;
    const float width = _font.measure(text, style.size).x;
    // How far the text starts left of the position: a width of 80 shifts by 0, 40 or 80.
    const float shift = style.align == Align::Left     ? 0.0f
                        : style.align == Align::Centre ? width * 0.5f
                                                       : width;
    const glm::vec2 topLeft{position.x - shift, position.y};
    // Each glyph is one quad: the text shader draws the outline under the letter itself.
    for (const GlyphQuad& q : _font.layout(text, topLeft, style.size)) {
        _ui.addQuad(
            {glm::vec3(q.min, 0), glm::vec3(q.max.x, q.min.y, 0), glm::vec3(q.max, 0),
             glm::vec3(q.min.x, q.max.y, 0)},
            {q.uvMin, glm::vec2(q.uvMax.x, q.uvMin.y), q.uvMax, glm::vec2(q.uvMin.x, q.uvMax.y)},
            style.colour, glm::vec4(0.0f, outlineEdge(style), 0, 0), kFontTextureId,
            style.outlineColour);
    }
}

glm::vec2 Renderer::measureText(std::string_view text, float size) const {
    return _font.measure(text, size);
}

// Maps a world point to window pixels, with its depth from 0 to 1 in z. Clip space has y up and
// the window has y down, so y is turned over: the middle of a 1280 x 720 window is 640, 360.
glm::vec3 Renderer::worldToScreen(glm::vec3 point) const {
    const glm::vec4 clip = _viewProjection * glm::vec4(point, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(_frame.viewport.x),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(_frame.viewport.y), ndc.z * 0.5f + 0.5f};
}

// clamp() would let a NaN through, since every comparison with it is false, so a scale that is not
// finite becomes 1.
void Renderer::setRenderScale(float scale) {
    _renderScale = std::isfinite(scale) ? std::clamp(scale, kLeastRenderScale, 1.0f) : 1.0f;
}

// Makes the scene target the framebuffer at this size. After one failure it is not tried again
// until rebuildGpu(), so the error is logged once and the scene goes straight to the window.
bool Renderer::bindSceneTarget(glm::ivec2 size) {
    if (_sceneTargetFailed) return false;
    if (_gpu->sceneTarget.bind(size)) return true;
    _log.error(
        "Renderer: the scene's framebuffer is incomplete; drawing at full resolution without it");
    _sceneTargetFailed = true;
    _renderScale = 1.0f;
    return false;
}

// Orders the frame's meshes, cuts them into runs that one instanced call can draw, and uploads
// them. The shadowCached marks must be set before, since they are sort keys and are copied into
// the runs.
void Renderer::uploadInstances() {
    // Grouping by mesh turns many copies of one model (floor tiles, chairs) into one call.
    // What lies flat on the floor (casting no shadow) goes last and the highest of it first, so
    // that whatever stands on it or covers it (the tiles over the ground) hides it before it
    // is shaded.
    auto order = [](const MeshDraw& draw) {
        // false sorts before true, so casters come first. Height is negated to put the highest
        // first: tiles at 0.1 give -0.1 and precede ground at 0. Casters all give 0 here, so the
        // later keys group them by mesh.
        return std::make_tuple(!draw.castsShadow, draw.castsShadow ? 0.0f : -draw.transform[3].y,
                               !draw.shadowCached, !draw.seen, draw.mesh, draw.coarse);
    };
    std::stable_sort(
        _opaque.begin(), _opaque.end(),
        [&order](const MeshDraw& a, const MeshDraw& b) { return order(a) < order(b); });
    const glm::vec3 eye = _frame.camera.position;
    // Far to near, since blending needs what lies behind to be there already.
    std::stable_sort(_transparent.begin(), _transparent.end(),
                     [&eye](const MeshDraw& a, const MeshDraw& b) {
                         return glm::distance(glm::vec3(a.transform[3]), eye) >
                                glm::distance(glm::vec3(b.transform[3]), eye);
                     });
    _instances.clear();
    _runs.clear();
    auto add = [this](const MeshDraw& draw, bool joinable) {
        // All that picks a pass or a vertex array must match, because a run is drawn with one
        // call; transform and colour may differ per instance.
        const bool joins = joinable && !_runs.empty() && _runs.back().mesh == draw.mesh &&
                           _runs.back().castsShadow == draw.castsShadow &&
                           _runs.back().shadowCached == draw.shadowCached &&
                           _runs.back().seen == draw.seen && _runs.back().coarse == draw.coarse;
        if (joins) {
            ++_runs.back().count;
        } else {
            _runs.push_back({draw.mesh, static_cast<std::uint32_t>(_instances.size()), 1,
                             draw.castsShadow, draw.shadowCached, draw.seen, draw.coarse});
        }
        _instances.push_back(draw);
    };
    for (const MeshDraw& draw : _opaque) add(draw, true);
    // Marks where the solid runs end and the see-through ones begin; the passes take their range
    // from it.
    _opaqueRuns = _runs.size();
    for (const MeshDraw& draw : _transparent) add(draw, false);  // each keeps its own depth order
    glBindBuffer(GL_ARRAY_BUFFER, _gpu->instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(MeshDraw)),
                 _instances.data(), GL_STREAM_DRAW);
}

// Each run starts somewhere inside the shared buffer, so the attributes are moved to its first
// record instead of passing a base instance to the draw call. The vertex array and the instance
// buffer must both be bound.
void Renderer::pointInstances(std::uint32_t first) {
    // The instance attributes read MeshDraw records straight from the uploaded list.
    const auto stride = static_cast<GLsizei>(sizeof(MeshDraw));
    const std::size_t base = first * sizeof(MeshDraw);
    // A mat4 attribute takes four locations, one vec4 column each.
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(kInstanceTransform + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(MeshDraw, transform) +
                                                      column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(kInstanceColour, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshDraw, colour)));
}

// Draws a range of runs for one pass. The program for the pass must be in use already.
void Renderer::drawRuns(std::size_t begin, std::size_t end, Pass pass) {
    for (std::size_t i = begin; i < end; ++i) {
        const InstanceRun& run = _runs[i];
        const bool shadowPass = pass != Pass::Lit;
        // Each caster goes to exactly one shadow pass: the cached one if it stands still, the
        // moving one if not.
        if (shadowPass && (!run.castsShadow || run.shadowCached != (pass == Pass::CachedShadow)))
            continue;
        if (!shadowPass && !run.seen) continue;
        const MeshSource& source = _meshes[run.mesh - 1];
        const std::uint32_t id = shadowPass   ? source.shadowMesh
                                 : run.coarse ? source.coarseMesh
                                              : run.mesh;
        const GpuMesh& mesh = _gpu->meshes[id - 1];
        const bool tiled = !shadowPass && source.tiles;
        if (tiled) useTiled(*source.tiles);
        // The vertex array comes first, because it records the attribute pointers, and the buffer
        // next, because each pointer is tied to the buffer bound at that moment.
        glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, _gpu->instanceBuffer);
        pointInstances(run.first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(run.count));
        // Puts the plain program back, which the next run without tiles relies on.
        if (tiled) _gpu->lit.use();
        ++_stats.drawCalls;
        _stats.triangles += mesh.indexCount / 3 * static_cast<int>(run.count);
    }
}

// Uploads a batch and draws its runs in their order, which is also the order of blending. Both the
// interface and the billboards pass through here, with different projections.
void Renderer::drawSprites(const SpriteBatch& batch, const glm::mat4& projection) {
    if (batch.empty()) return;
    // Uniforms belong to a program, so all three are set up before the loop switches between them.
    for (GlProgram* program : {&_gpu->rect, &_gpu->picture, &_gpu->text}) {
        program->use();
        setMatrix(program->uniform("uProjection"), projection);
        glUniform1i(program->uniform("uTexture"), 0);
    }
    const GlProgram* current = nullptr;
    // Must be bound before the indices are uploaded: the element buffer's binding is part of the
    // vertex array.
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
        // Text and pictures are told apart by the texture's id, and a run without a texture is a
        // rectangle.
        const GlProgram& program = run.texture == kNoTexture       ? _gpu->rect
                                   : run.texture == kFontTextureId ? _gpu->text
                                                                   : _gpu->picture;
        if (&program != current) {
            program.use();
            current = &program;
        }
        if (run.texture != kNoTexture) {
            glBindTexture(GL_TEXTURE_2D, run.texture == kFontTextureId
                                             ? _gpu->fontTexture
                                             : _gpu->textures[run.texture - 1]);
        }
        // GL takes the start as a byte offset: index 6 is byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(run.firstIndex * sizeof(std::uint32_t)));
        ++_stats.drawCalls;
        _stats.triangles += static_cast<int>(run.indexCount / 3);
    }
}

int Renderer::shadowMapTexels() const {
    // A smaller scene needs no finer shadows than its pixels show: the map shrinks with it.
    constexpr int kStep = 64;
    // Rounded to a multiple of 64, so that close scales share one size: 1000 texels become 16 * 64
    // = 1024. The map does not go below half its full size.
    return std::clamp(static_cast<int>(std::lround(kShadowMapSize * _renderScale / kStep)) * kStep,
                      kShadowMapSize / 2, kShadowMapSize);
}

void Renderer::drawShadows() {
    // Every solid thing, seen from the sun. What stood still for a while is drawn once into
    // the shadow map's cache, which each frame copies from before drawing what moves.
    ShadowMap& map = _gpu->shadowMap;
    // Without a shadow map the instances are still sorted and uploaded, since the lit pass draws
    // from them.
    if (!map.resize(shadowMapTexels())) {
        if (!std::exchange(_shadowMapFailed, true))
            _log.error(
                "Renderer: the shadow map framebuffer is incomplete; drawing without shadows");
        uploadInstances();
        return;
    }
    const LightBox box =
        map.frameBox(lightBox(_frame.lighting, _frame.camera.target, map.texels()));
    _lightViewProjection = box.viewProjection();
    // The keys are gathered in the order of _opaque, and the loop below counts casters in that
    // same order. uploadInstances() sorts the list, so it has to wait until both are done.
    _casterKeys.clear();
    for (const MeshDraw& draw : _opaque)
        if (draw.castsShadow)
            _casterKeys.push_back(StillCasters::key(draw.mesh, glm::value_ptr(draw.transform)));
    _stillCasters.update(_casterKeys);
    // The cache is redrawn when it does not serve this light box or when its set of still things
    // is out of date.
    const bool redrawCache = !map.cached(box) || _stillCasters.stale();
    std::size_t caster = 0;
    for (MeshDraw& draw : _opaque) {
        if (!draw.castsShadow) continue;
        // When redrawing, everything that stands still goes into the cache. Otherwise only what
        // the cache already holds is left out of the moving pass, or a thing that has just come to
        // rest would lose its shadow.
        draw.shadowCached =
            redrawCache ? _stillCasters.still(caster) : _stillCasters.cached(caster);
        ++caster;
    }
    uploadInstances();

    glCullFace(GL_FRONT);  // front faces are dropped so that lit surfaces do not shadow themselves
    _gpu->shadow.use();
    const GLint matrix = _gpu->shadow.uniform("uLightViewProjection");
    if (redrawCache) {
        setMatrix(matrix, map.beginCache(box).viewProjection());
        drawRuns(0, _opaqueRuns, Pass::CachedShadow);
        // Comes after the draw, so that later frames count these casters as held by the cache.
        _stillCasters.rebuilt();
        _stats.shadowCacheDrawn = true;
    }
    map.beginFrame(box);
    setMatrix(matrix, _lightViewProjection);
    drawRuns(0, _opaqueRuns, Pass::MovingShadow);
    // The lit pass culls back faces and does not set this itself.
    glCullFace(GL_BACK);
}

// Draws the frame and tells whether the window's framebuffer got a new picture; false means that
// there is nothing to present.
bool Renderer::end(Redraw redraw) {
    // Cleared before the early returns, so a skipped frame reports no draw calls.
    _stats = {};
    if (!_gpu) return false;  // dropped: nothing can be drawn until it is rebuilt
    // Taken before any drawing, while the lists are still in the order the caller queued them;
    // sorting would change the hash.
    const std::uint64_t scene = sceneFingerprint();
    const std::uint64_t picture = pictureFingerprint(scene);
    if (redraw == Redraw::WhenChanged && picture == _pictureShown) return false;
    _pictureShown = picture;
    // A scene kept in the scene target just as this frame would draw it again (a still
    // picture) is shown from there as it is, with this frame's interface on top.
    const bool unchanged = scene == _sceneShown;
    _sceneShown = scene;
    const glm::ivec2 viewport = glm::max(_frame.viewport, glm::ivec2(1));
    // A window of 1280 x 720 at scale 0.7 gets a scene of 896 x 504, and a tiny one at least a
    // single pixel.
    const glm::ivec2 sceneSize =
        glm::max(glm::ivec2(glm::round(glm::vec2(viewport) * _renderScale)), glm::ivec2(1));
    if (_cover) {
        drawCovered();
        return true;
    }
    // The scene is drawn into the scene target, which keeps it for the frames that show it again.
    const bool reuse = unchanged && _sceneKept;
    // With reuse the target is not bound, as nothing is drawn into it.
    const bool intoTarget = reuse || bindSceneTarget(sceneSize);
    if (!reuse) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        drawScene(viewport, sceneSize, intoTarget);
    }
    // A scene drawn straight to the window is not kept, so the next frame has to draw it again.
    _sceneKept = intoTarget;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Copies the scene to the window before the interface goes on top. Blending is switched on
    // after the copy; a scene drawn straight to the window has left it on already.
    if (intoTarget) {
        _gpu->sceneTarget.showOn(viewport, _gpu->upscale);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    const glm::vec2 size = _frame.viewport;
    // Top and bottom are swapped in the projection, so that y runs down from the top left corner
    // as in the interface's rectangles.
    drawSprites(_ui, glm::ortho(0.0f, size.x, size.y, 0.0f, -1.0f, 1.0f));

    // drawScene() turned depth writes off, and a depth clear obeys that mask, so it is opened
    // again for the next frame.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The next shadow pass runs before drawScene() sets its own winding and counts on this one.
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    return true;
}

// The frame is the cover's colour with the interface on top. The scene is neither drawn nor kept,
// so the first frame without a cover draws it anew. _cover must hold a colour.
void Renderer::drawCovered() {
    _sceneKept = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _frame.viewport.x, _frame.viewport.y);
    glClearColor(_cover->r, _cover->g, _cover->b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const glm::vec2 size = _frame.viewport;
    drawSprites(_ui, glm::ortho(0.0f, size.x, size.y, 0.0f, -1.0f, 1.0f));
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void Renderer::drawScene(glm::ivec2 viewport, glm::ivec2 sceneSize, bool intoTarget) {
    // Comes first: it fills _runs and the instance buffer for the passes below, and it leaves
    // another framebuffer bound, so the target is bound after it.
    drawShadows();

    // The scene goes straight to the window, or into the scene target (made in end()).
    if (intoTarget) {
        _gpu->sceneTarget.bind(sceneSize);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glFrontFace(GL_CW);  // the camera's projection mirrors the winding (see viewProjection)
    const glm::ivec2 drawn = intoTarget ? sceneSize : viewport;
    glViewport(0, 0, drawn.x, drawn.y);
    glClearColor(_frame.background.r, _frame.background.g, _frame.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    setLighting(_gpu->tiled);
    // Set up after the tiled program, so that the plain one is in use when drawRuns() starts.
    setLighting(_gpu->lit);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _gpu->shadowMap.texture());
    drawRuns(0, _opaqueRuns, Pass::Lit);

    // See-through meshes and billboards: far to near, blended, leaving the depth buffer alone.
    glEnable(GL_BLEND);
    // Colours are premultiplied by alpha, so the source counts in full and is not multiplied
    // again.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so solid things in front hide them, but see-through surfaces do not
    // hide each other.
    glDepthMask(GL_FALSE);
    drawRuns(_opaqueRuns, _runs.size(), Pass::Lit);

    glDisable(GL_CULL_FACE);
    // The farthest goes first. At equal depth the higher layer goes first, so the lower layer ends
    // up on top.
    std::stable_sort(_billboards.begin(), _billboards.end(),
                     [](const BillboardDraw& a, const BillboardDraw& b) {
                         return std::tie(a.depth, a.layer) > std::tie(b.depth, b.layer);
                     });
    for (const BillboardDraw& draw : _billboards) {
        for (const auto& [corners, uvs] : draw.quads) {
            _world.addQuad(corners, uvs, draw.colour, draw.params, draw.texture, draw.outline);
        }
    }
    drawSprites(_world, _viewProjection);
}

void Renderer::setLighting(GlProgram& program) {
    // Leaves the program in use.
    program.use();
    setMatrix(program.uniform("uViewProjection"), _viewProjection);
    setMatrix(program.uniform("uLightViewProjection"), _lightViewProjection);
    // Turned round, since the shader wants the way to the light and the setup gives the way it
    // shines.
    setVector(program.uniform("uToLight"), -glm::normalize(_frame.lighting.direction));
    setVector(program.uniform("uCameraPosition"), _frame.camera.position);
    setVector(program.uniform("uKeyColour"), _frame.lighting.key);
    setVector(program.uniform("uSkyColour"), _frame.lighting.sky);
    setVector(program.uniform("uGroundColour"), _frame.lighting.ground);
    glUniform1f(program.uniform("uShadowTexel"),
                1.0f / static_cast<float>(_gpu->shadowMap.texels()));
    glUniform1i(program.uniform("uShadowMap"), 0);
}

// Switches to the tiled program and sets one floor's pattern. The light and camera come from
// setLighting(), which must have run on this program in the same frame.
void Renderer::useTiled(const TilePattern& tiles) {
    GlProgram& program = _gpu->tiled;
    program.use();
    glUniform1f(program.uniform("uTileSize"), tiles.size);
    glUniform2fv(program.uniform("uTileCorner"), 1, glm::value_ptr(tiles.corner));
    // Half the strip, as each tile carries grout along both of its edges: 0.04 becomes 0.02 a
    // side.
    glUniform1f(program.uniform("uGroutHalf"), tiles.grout * 0.5f);
    // The two colours lie one after the other in the array, so the address of the first serves for
    // both.
    glUniform3fv(program.uniform("uTileColours"), 2, glm::value_ptr(tiles.colours[0]));
    setVector(program.uniform("uGroutColour"), tiles.groutColour);
}

namespace {

// Folds bytes into a 64-bit hash, eight at a time.
class Fingerprint {
  public:
    explicit Fingerprint(std::uint64_t seed = 14695981039346656037ull) : _hash(seed) {}
    void fold(const void* data, std::size_t size) {
        const auto* at = static_cast<const unsigned char*>(data);
        // A tail shorter than eight bytes is filled up with zeros: 13 bytes make one full word and
        // one with 5 bytes and 3 zeros.
        for (; size > 0; at += 8, size = size >= 8 ? size - 8 : 0) {
            std::uint64_t word = 0;
            // Copied instead of read through a cast pointer, since the data need not be aligned
            // for a 64-bit word.
            std::memcpy(&word, at, std::min<std::size_t>(size, 8));
            _hash = (_hash ^ word) * 0x9e3779b97f4a7c15ull;
            // A multiplication carries changes upwards only; the shift brings the high bits back
            // down for the next round.
            _hash ^= _hash >> 29;
        }
    }
    template <class T>
    void fold(const std::vector<T>& values) {
        // Raw bytes are hashed, so T must have no padding, or equal values could give different
        // hashes.
        fold(values.data(), values.size() * sizeof(T));
        const std::size_t count = values.size();
        // The count keeps apart lists whose bytes run together the same way, such as an item moved
        // from the end of one list to the start of the next.
        fold(&count, sizeof count);
    }
    std::uint64_t value() const { return _hash; }

  private:
    std::uint64_t _hash;
};

}  // namespace

std::uint64_t Renderer::sceneFingerprint() const {
    // Everything the 3D scene is drawn from.
    Fingerprint hash;
    auto foldDraws = [&hash](const std::vector<MeshDraw>& draws) {
        for (const MeshDraw& draw : draws) {
            // Fields are folded one by one. `seen` and `coarse` are left out because they follow
            // from the transform, camera, viewport and scale, which are all in the hash.
            hash.fold(&draw.mesh, sizeof draw.mesh);
            hash.fold(glm::value_ptr(draw.transform), sizeof draw.transform);
            hash.fold(glm::value_ptr(draw.colour), sizeof draw.colour);
            hash.fold(&draw.castsShadow, sizeof draw.castsShadow);
        }
        const std::size_t count = draws.size();
        hash.fold(&count, sizeof count);
    };
    foldDraws(_opaque);
    foldDraws(_transparent);
    for (const BillboardDraw& draw : _billboards) {
        hash.fold(&draw.depth, sizeof draw.depth);
        hash.fold(&draw.layer, sizeof draw.layer);
        hash.fold(&draw.texture, sizeof draw.texture);
        hash.fold(draw.quads);
        hash.fold(glm::value_ptr(draw.colour), sizeof draw.colour);
        hash.fold(glm::value_ptr(draw.params), sizeof draw.params);
        hash.fold(glm::value_ptr(draw.outline), sizeof draw.outline);
    }
    hash.fold(&_frame.camera, sizeof _frame.camera);
    hash.fold(&_frame.lighting, sizeof _frame.lighting);
    hash.fold(&_frame.viewport, sizeof _frame.viewport);
    hash.fold(&_frame.background, sizeof _frame.background);
    // A new scale changes the target's size, so a kept scene must not be shown for it.
    hash.fold(&_renderScale, sizeof _renderScale);
    return hash.value();
}

std::uint64_t Renderer::pictureFingerprint(std::uint64_t scene) const {
    // The scene, or the rectangle that covers it, and the interface over it, whose quads hold
    // all it shows.
    Fingerprint hash(scene);
    // -1 stands for no cover and cannot be mistaken for one, since drawRect() takes a cover with
    // an alpha of 1 or more.
    const glm::vec4 cover = _cover.value_or(glm::vec4(-1.0f));
    hash.fold(glm::value_ptr(cover), sizeof cover);
    hash.fold(_ui.vertices());
    for (const SpriteRun& run : _ui.runs()) hash.fold(&run, sizeof run);
    return hash.value() == 0 ? 1 : hash.value();  // 0 stands for no picture
}

}  // namespace engine::render
