/*
 * Bakes flat floor rectangles and obstacles into a single-tile Detour navmesh. The input is
 * checked first, since the later arithmetic relies on finite values and a positive cell size.
 * Recast then rasterises the floor, carves the obstacles out, shrinks what is left by the agent
 * radius and traces it into polygons. Detour packs those into a data block that the returned mesh
 * owns. Failures come back as a null mesh, with a sentence in error when the caller passed one.
 */
#include "engine/nav/NavMeshBake.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace engine::nav {
namespace {

// The floor is flat, so the height resolution only sizes clearances; it needs no tuning.
constexpr float kCellHeight = 0.1f;
// Room above and below the floor plane so the floor's spans sit well inside the heightfield.
constexpr float kVerticalMargin = 1.0f;
// In world units, like the edge length below; makeConfig turns both into cells. The simplification
// error is already in cells.
constexpr float kMaxClimb = 0.2f;
constexpr float kMaxEdgeLength = 12.0f;
constexpr float kMaxSimplificationError = 1.3f;
constexpr int kMinIslandCells = 8;      // smaller separate patches are dropped as noise
constexpr int kMergeRegionCells = 400;  // smaller regions are merged into a neighbour
constexpr unsigned short kWalkFlag = 1;

// The free function is part of the type, so the deleter holds no state and needs no argument when
// a pointer is made.
template <class T, void (*Free)(T*)>
struct RecastFree {
    void operator()(T* object) const { Free(object); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield,
                                   RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;

// Keeps Recast's error lines so a failed step can say why. Timers stay off: a bake reads no clock.
class BakeContext : public rcContext {
  public:
    // Passing false turns off both logging and timers, so logging has to be switched on again.
    BakeContext() : rcContext(false) { enableLog(true); }
    std::string errors;

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(msg, static_cast<std::size_t>(len));
    }
};

NavMeshPtr fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return nullptr;
}

bool allFinite(std::initializer_list<float> values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

struct Bounds {
    float minX, minZ, maxX, maxZ;
};

// Reads floor[0], so the floor must not be empty; checkBuildInput rejects that before either
// caller gets here.
Bounds floorBounds(const std::vector<FloorRect>& floor) {
    Bounds b{floor[0].minX, floor[0].minZ, floor[0].maxX, floor[0].maxZ};
    for (const FloorRect& r : floor) {
        b = {std::min(b.minX, r.minX), std::min(b.minZ, r.minZ), std::max(b.maxX, r.maxX),
             std::max(b.maxZ, r.maxZ)};
    }
    return b;
}

// Rounds up so a partly covered last cell is kept: 10.25 units at a cell size of 0.5 is 20.5,
// giving 21 cells.
int cellsAlong(float from, float to, float cellSize) {
    return static_cast<int>(std::ceil((to - from) / cellSize));
}

void rasteriseFloor(const std::vector<FloorRect>& floor, std::vector<float>& verts,
                    std::vector<int>& tris) {
    for (const FloorRect& r : floor) {
        // Vertices take three floats each, and corner numbers count from this rectangle's first
        // one: the second rectangle uses 4, 5, 6 and 4, 6, 7.
        const int base = static_cast<int>(verts.size() / 3);
        for (float v : {r.minX, 0.0f, r.minZ, r.minX, 0.0f, r.maxZ, r.maxX, 0.0f, r.maxZ, r.maxX,
                        0.0f, r.minZ}) {
            verts.push_back(v);
        }
        for (int corner : {0, 1, 2, 0, 2, 3}) tris.push_back(base + corner);
    }
}

// Obstacles are stamped onto the floor's cells rather than rasterised as meshes: a rasterised box
// is hollow, and the floor under a large one would stay walkable. Each obstacle grows by half a
// cell so that every cell it touches is carved, as rasterising would.
void carveObstacles(rcContext& ctx, const NavBuildInput& input, const rcConfig& cfg,
                    rcCompactHeightfield& chf) {
    const float grow = cfg.cs * 0.5f;
    for (const BoxObstacle& box : input.boxes) {
        const float c = std::cos(box.yaw);
        const float s = std::sin(box.yaw);
        const float hx = box.halfExtentX + grow;
        const float hz = box.halfExtentZ + grow;
        float corners[12];
        const float local[4][2] = {{-hx, -hz}, {-hx, hz}, {hx, hz}, {hx, -hz}};
        for (int i = 0; i < 4; ++i) {
            const float lx = local[i][0];
            const float lz = local[i][1];
            // Turns the corner about +y. With a yaw of a quarter turn (c = 0, s = 1), local (hx,
            // hz) lands at (centerX + hz, centerZ - hx).
            corners[i * 3 + 0] = box.centerX + lx * c + lz * s;
            corners[i * 3 + 1] = 0.0f;
            corners[i * 3 + 2] = box.centerZ - lx * s + lz * c;
        }
        // The height range spans the whole field, so the floor cells under the box are always
        // inside it.
        rcMarkConvexPolyArea(&ctx, corners, 4, cfg.bmin[1], cfg.bmax[1], RC_NULL_AREA, chf);
    }
    for (const CircleObstacle& circle : input.circles) {
        const float base[3] = {circle.centerX, cfg.bmin[1], circle.centerZ};
        rcMarkCylinderArea(&ctx, base, circle.radius + grow, cfg.bmax[1] - cfg.bmin[1],
                           RC_NULL_AREA, chf);
    }
}

rcConfig makeConfig(const NavBuildInput& input, const Bounds& b) {
    rcConfig cfg{};
    cfg.cs = input.cellSize;
    cfg.ch = kCellHeight;
    cfg.bmin[0] = b.minX;
    cfg.bmin[1] = -kVerticalMargin;
    cfg.bmin[2] = b.minZ;
    cfg.bmax[0] = b.maxX;
    cfg.bmax[1] = kVerticalMargin;
    cfg.bmax[2] = b.maxZ;
    cfg.width = cellsAlong(b.minX, b.maxX, cfg.cs);
    cfg.height = cellsAlong(b.minZ, b.maxZ, cfg.cs);
    cfg.walkableSlopeAngle = 45.0f;
    // Height and radius round up so the clearance is never less than asked, while the climb rounds
    // down. With cells of 0.1, a height of 1.8 becomes 18 cells, a radius of 0.4 becomes 4 and the
    // climb of 0.2 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(input.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(kMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(input.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = kMaxSimplificationError;
    cfg.minRegionArea = kMinIslandCells;
    cfg.mergeRegionArea = kMergeRegionCells;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    return cfg;
}

// Runs Recast from the floor triangles to the polygon mesh; null when a step fails.
PolyMeshPtr buildPolyMesh(BakeContext& ctx, const NavBuildInput& input, const rcConfig& cfg,
                          std::string& stepFailed) {
    std::vector<float> verts;
    std::vector<int> tris;
    rasteriseFloor(input.floor, verts, tris);
    // One entry per triangle, marked walkable directly, with no slope test.
    const std::vector<unsigned char> areas(tris.size() / 3, RC_WALKABLE_AREA);

    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch) ||
        !rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                              areas.data(), static_cast<int>(areas.size()), *solid,
                              cfg.walkableClimb)) {
        stepFailed = "rasterising the floor";
        return nullptr;
    }

    CompactPtr compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        stepFailed = "building the compact heightfield";
        return nullptr;
    }
    // The compact form holds all that the later steps need, so the larger field is released early.
    solid.reset();

    // Carving must come before the erosion: that step pulls the walkable area back from every
    // edge, and only edges already carved get the agent's clearance.
    carveObstacles(ctx, input, cfg, *compact);
    // The regions are grown from the distance field, so it is built first. The border size of 0
    // suits a single tile without neighbours.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) ||
        !rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        stepFailed = "partitioning the walkable area";
        return nullptr;
    }

    ContoursPtr contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        stepFailed = "tracing the outlines";
        return nullptr;
    }

    PolyMeshPtr mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) {
        stepFailed = "building the polygons";
        return nullptr;
    }
    return mesh;
}

}  // namespace

// Returns the first problem found, or an empty string when the input can be baked.
std::string checkBuildInput(const NavBuildInput& input) {
    if (input.floor.empty()) return "the floor is empty: give at least one floor rectangle";
    for (std::size_t i = 0; i < input.floor.size(); ++i) {
        const FloorRect& r = input.floor[i];
        const std::string name = "floor rectangle " + std::to_string(i);
        if (!allFinite({r.minX, r.minZ, r.maxX, r.maxZ})) return name + " has a non-finite value";
        if (!(r.minX < r.maxX && r.minZ < r.maxZ)) {
            return name + " has no area: its minimum must be below its maximum on x and z";
        }
    }
    for (std::size_t i = 0; i < input.boxes.size(); ++i) {
        const BoxObstacle& b = input.boxes[i];
        const std::string name = "box obstacle " + std::to_string(i);
        if (!allFinite({b.centerX, b.centerZ, b.halfExtentX, b.halfExtentZ, b.yaw})) {
            return name + " has a non-finite value";
        }
        // A size of zero is allowed: the half-cell growth in carveObstacles still gives such an
        // obstacle a footprint one cell wide.
        if (b.halfExtentX < 0.0f || b.halfExtentZ < 0.0f) return name + " has a negative size";
    }
    for (std::size_t i = 0; i < input.circles.size(); ++i) {
        const CircleObstacle& c = input.circles[i];
        const std::string name = "circle obstacle " + std::to_string(i);
        if (!allFinite({c.centerX, c.centerZ, c.radius})) return name + " has a non-finite value";
        if (c.radius < 0.0f) return name + " has a negative radius";
    }
    if (!std::isfinite(input.agentRadius) || input.agentRadius < 0.0f) {
        return "the agent radius must be 0 or more";
    }
    if (!std::isfinite(input.agentHeight) || input.agentHeight <= 0.0f) {
        return "the agent height must be above 0";
    }
    if (!std::isfinite(input.cellSize) || input.cellSize <= 0.0f) {
        return "the cell size must be above 0";
    }
    if (input.maxAgents < 1) return "the crowd must hold at least one agent";

    // Measured last, because this needs a floor, finite corners and a cell size above 0.
    const Bounds b = floorBounds(input.floor);
    const int width = cellsAlong(b.minX, b.maxX, input.cellSize);
    const int depth = cellsAlong(b.minZ, b.maxZ, input.cellSize);
    if (width > kMaxBakeCellsPerSide || depth > kMaxBakeCellsPerSide) {
        return "the floor is " + std::to_string(width) + " x " + std::to_string(depth) +
               " cells, more than " + std::to_string(kMaxBakeCellsPerSide) +
               " a side: use a larger cell size";
    }
    return {};
}

NavMeshPtr bakeNavMesh(const NavBuildInput& input, std::string* error) {
    if (std::string problem = checkBuildInput(input); !problem.empty()) return fail(error, problem);

    const rcConfig cfg = makeConfig(input, floorBounds(input.floor));
    BakeContext ctx;
    std::string stepFailed;
    PolyMeshPtr poly = buildPolyMesh(ctx, input, cfg, stepFailed);
    if (!poly)
        return fail(error, "the navmesh bake failed while " + stepFailed + ": " + ctx.errors);
    // Recast can succeed with no polygons at all, so this gets its own message rather than a
    // failed step's.
    if (poly->npolys == 0) {
        return fail(
            error, "nothing is walkable: the obstacles and the agent radius cover the whole floor");
    }
    // Detour's query filters accept a polygon only if its flags share a bit with the filter's
    // include flags, so one with no flag set could never be walked on.
    std::fill(poly->flags, poly->flags + poly->npolys, kWalkFlag);

    // No detail mesh: the floor is flat, and Detour derives one from the polygons alone.
    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    // Detour takes these three in world units, not cells. The climb is converted back from whole
    // cells so that it matches what Recast used.
    params.walkableHeight = input.agentHeight;
    params.walkableRadius = input.agentRadius;
    params.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
    std::copy(poly->bmin, poly->bmin + 3, params.bmin);
    std::copy(poly->bmax, poly->bmax + 3, params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding-volume tree lets queries find polygons near a point without testing each one in
    // the tile.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    // Polygons refer to vertices by 16-bit index, which limits how many one tile can hold; larger
    // cells give simpler outlines.
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return fail(error, "the navmesh is too detailed for one tile (" +
                               std::to_string(poly->nverts) + " vertices): use a larger cell size");
    }
    NavMeshPtr mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh takes ownership of data, but only once init succeeds; on
    // failure the block is still ours to free.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail(error, "Detour could not load the baked navmesh");
    }
    return mesh;
}

}  // namespace engine::nav
