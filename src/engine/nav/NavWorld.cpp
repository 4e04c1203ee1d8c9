#include "engine/nav/NavWorld.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/nav/NavMeshBake.h"

namespace engine::nav {
namespace {

constexpr int kQueryNodes = 2048;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 256;
// How far above and below the floor a point may be and still be matched to it.
constexpr float kFloorSearchHalfHeight = 1.0f;
// Most points asked about are on or beside the floor: look near them first.
constexpr float kNearSearchHalfWidth = 2.0f;
// A destination this close to the current one is the same destination.
constexpr float kSameDestination = 1e-3f;
// Steering ranges, in agent radii, as Detour's crowd is usually tuned.
constexpr float kNeighbourRangeInRadii = 12.0f;
constexpr float kPathOptimisationRangeInRadii = 30.0f;
constexpr float kSeparationWeight = 2.0f;
// Beyond its braking distance by this share an agent is surely at full speed, rounding included.
constexpr float kBrakingMargin = 1.01f;
// An agent without avoidance still needs a positive range; this one finds no neighbours.
constexpr float kAloneRange = 1e-3f;
// The crowd's neighbour grid is sized from the bake's agent radius, which may be 0.
constexpr float kSmallestGridRadius = 0.1f;

struct MeshPoint {
    dtPolyRef ref = 0;
    float pos[3] = {0.0f, 0.0f, 0.0f};
};

glm::vec3 onFloor(const float* p) { return {p[0], 0.0f, p[2]}; }
glm::vec2 planar(const float* p) { return {p[0], p[2]}; }
glm::vec3 point(const float* p) { return {p[0], p[1], p[2]}; }

std::optional<MeshPoint> nearestOnMesh(const dtNavMeshQuery& query, const dtQueryFilter& filter,
                                       glm::vec3 point, glm::vec2 floorMin, glm::vec2 floorMax) {
    const float centre[3] = {point.x, 0.0f, point.z};
    MeshPoint found;
    const float near[3] = {kNearSearchHalfWidth, kFloorSearchHalfHeight, kNearSearchHalfWidth};
    if (dtStatusSucceed(query.findNearestPoly(centre, near, &filter, &found.ref, found.pos)) &&
        found.ref) {
        return found;
    }
    // Far from the floor, or inside a large obstacle: search a box that holds the whole floor.
    const float far[3] = {
        std::max(std::abs(point.x - floorMin.x), std::abs(point.x - floorMax.x)),
        kFloorSearchHalfHeight,
        std::max(std::abs(point.z - floorMin.y), std::abs(point.z - floorMax.y)),
    };
    if (dtStatusSucceed(query.findNearestPoly(centre, far, &filter, &found.ref, found.pos)) &&
        found.ref) {
        return found;
    }
    return std::nullopt;
}

std::string checkAgentParams(const AgentParams& p) {
    if (!std::isfinite(p.radius) || p.radius <= 0.0f) return "the agent radius must be above 0";
    if (!std::isfinite(p.height) || p.height <= 0.0f) return "the agent height must be above 0";
    if (!std::isfinite(p.speed) || p.speed < 0.0f) return "the agent speed must be 0 or more";
    if (!std::isfinite(p.acceleration) || p.acceleration <= 0.0f) {
        return "the agent acceleration must be above 0";
    }
    if (!std::isfinite(p.stoppingDistance) || p.stoppingDistance < 0.0f) {
        return "the stopping distance must be 0 or more";
    }
    return {};
}

// The last stretch before an agent's spot, where it slows down: the crowd's own slowing within two
// radii, or the braking from top speed, whichever is longer.
float arrivalRange(const AgentParams& p) {
    return std::max(2.0f * p.radius, p.speed * p.speed / (2.0f * p.acceleration));
}

dtCrowdAgentParams crowdParams(const AgentParams& p) {
    dtCrowdAgentParams c{};
    c.radius = p.radius;
    c.height = p.height;
    c.maxAcceleration = p.acceleration;
    c.maxSpeed = p.speed;
    c.collisionQueryRange = p.avoidance ? p.radius * kNeighbourRangeInRadii : kAloneRange;
    c.pathOptimizationRange = p.radius * kPathOptimisationRangeInRadii;
    c.separationWeight = kSeparationWeight;
    c.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (p.avoidance) c.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    return c;
}

}  // namespace

NavWorld::NavWorld() = default;
NavWorld::~NavWorld() = default;

bool NavWorld::build(const NavBuildInput& input, std::string* error) {
    NavMeshPtr mesh = bakeNavMesh(input, error);
    if (!mesh) return false;
    NavQueryPtr query(dtAllocNavMeshQuery());
    CrowdPtr crowd(dtAllocCrowd());
    const float gridRadius = std::max(input.agentRadius, kSmallestGridRadius);
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes)) || !crowd ||
        !crowd->init(input.maxAgents, gridRadius, mesh.get())) {
        if (error) *error = "Detour could not start the path queries and the crowd";
        return false;
    }

    for (Agent& agent : _agents) {
        if (agent.alive) agent.retire();
    }
    _agents.resize(std::max(_agents.size(), static_cast<std::size_t>(input.maxAgents)));

    const dtMeshHeader* header = static_cast<const dtNavMesh&>(*mesh).getTile(0)->header;
    _floorMin = planar(header->bmin);
    _floorMax = planar(header->bmax);
    // The crowd and the query point into the mesh, so the old ones go first.
    _crowd = std::move(crowd);
    _query = std::move(query);
    _mesh = std::move(mesh);
    return true;
}

AgentId NavWorld::addAgent(glm::vec3 position, const AgentParams& params, std::string* error) {
    const auto failWith = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return AgentId{};
    };
    if (!_crowd) return failWith("there is no navmesh yet: build the world first");
    if (std::string problem = checkAgentParams(params); !problem.empty()) return failWith(problem);
    const std::optional<MeshPoint> start =
        nearestOnMesh(*_query, *_crowd->getFilter(0), position, _floorMin, _floorMax);
    if (!start) return failWith("there is no walkable point near the agent's position");

    const dtCrowdAgentParams crowdAgent = crowdParams(params);
    const int index = _crowd->addAgent(start->pos, &crowdAgent);
    if (index < 0) {
        return failWith("the crowd is full: it holds " + std::to_string(_crowd->getAgentCount()) +
                        " agents");
    }
    Agent& agent = _agents[static_cast<std::size_t>(index)];
    agent.alive = true;
    agent.params = params;
    agent.speedLimit = params.speed;
    agent.separating = params.avoidance;
    return {static_cast<std::uint32_t>(index), agent.generation};
}

void NavWorld::removeAgent(AgentId id) {
    Agent* agent = find(id);
    if (!agent) return;
    _crowd->removeAgent(static_cast<int>(id.index));
    agent->retire();
}

bool NavWorld::isValid(AgentId id) const { return find(id) != nullptr; }

void NavWorld::setDestination(AgentId id, glm::vec3 destination) {
    Agent* agent = find(id);
    if (!agent) return;
    const glm::vec2 requested{destination.x, destination.z};
    // The game sets the destination every frame; planning again each time would stall the walk.
    if (agent->hasDestination && glm::distance(requested, agent->requested) <= kSameDestination) {
        return;
    }
    const std::optional<MeshPoint> target =
        nearestOnMesh(*_query, *_crowd->getFilter(0), destination, _floorMin, _floorMax);
    if (!target) return;
    _crowd->requestMoveTarget(static_cast<int>(id.index), target->ref, target->pos);
    agent->hasDestination = true;
    agent->requested = requested;
}

void NavWorld::resetPath(AgentId id) {
    Agent* agent = find(id);
    if (!agent) return;
    // The crowd keeps the velocity, so the agent brakes with its acceleration instead of freezing.
    _crowd->resetMoveTarget(static_cast<int>(id.index));
    agent->hasDestination = false;
}

void NavWorld::warp(AgentId id, glm::vec3 position) {
    Agent* agent = find(id);
    if (!agent) return;
    const std::optional<MeshPoint> spot =
        nearestOnMesh(*_query, *_crowd->getFilter(0), position, _floorMin, _floorMax);
    if (!spot) return;
    dtCrowdAgent* crowdAgent = _crowd->getEditableAgent(static_cast<int>(id.index));
    std::copy(spot->pos, spot->pos + 3, crowdAgent->npos);
    crowdAgent->corridor.reset(spot->ref, spot->pos);
    crowdAgent->boundary.reset();
    for (float* v : {crowdAgent->vel, crowdAgent->dvel, crowdAgent->nvel})
        std::fill(v, v + 3, 0.0f);
    if (agent->hasDestination) {
        const dtPolyRef targetRef = crowdAgent->targetRef;
        const std::array<float, 3> targetPos{crowdAgent->targetPos[0], crowdAgent->targetPos[1],
                                             crowdAgent->targetPos[2]};
        _crowd->requestMoveTarget(static_cast<int>(id.index), targetRef, targetPos.data());
    }
}

glm::vec3 NavWorld::position(AgentId id) const {
    if (!find(id)) return glm::vec3{0.0f};
    return onFloor(_crowd->getAgent(static_cast<int>(id.index))->npos);
}

glm::vec3 NavWorld::velocity(AgentId id) const {
    if (!find(id)) return glm::vec3{0.0f};
    return onFloor(_crowd->getAgent(static_cast<int>(id.index))->vel);
}

float NavWorld::remainingDistance(AgentId id) const {
    const Agent* agent = find(id);
    if (!agent || !agent->hasDestination) return 0.0f;
    return remainingOf(id.index);
}

bool NavWorld::hasPath(AgentId id) const {
    const Agent* agent = find(id);
    return agent && agent->hasDestination &&
           _crowd->getAgent(static_cast<int>(id.index))->targetState == DT_CROWDAGENT_TARGET_VALID;
}

void NavWorld::update(float dt) {
    if (!_crowd || !(dt > 0.0f && std::isfinite(dt))) return;
    for (std::uint32_t i = 0; i < _agents.size(); ++i) {
        if (_agents[i].alive) applyArrival(i);
    }
    _crowd->update(dt, nullptr);
}

std::vector<glm::vec3> NavWorld::findPath(glm::vec3 from, glm::vec3 to) const {
    if (!_query) return {};
    const dtQueryFilter& filter = *_crowd->getFilter(0);
    const std::optional<MeshPoint> start =
        nearestOnMesh(*_query, filter, from, _floorMin, _floorMax);
    const std::optional<MeshPoint> end = nearestOnMesh(*_query, filter, to, _floorMin, _floorMax);
    if (!start || !end) return {};

    std::array<dtPolyRef, kMaxPathPolys> polys{};
    int polyCount = 0;
    if (dtStatusFailed(_query->findPath(start->ref, end->ref, start->pos, end->pos, &filter,
                                        polys.data(), &polyCount, kMaxPathPolys)) ||
        polyCount == 0) {
        return {};
    }
    // When the end cannot be reached, walk to the closest point of the last polygon reached.
    float endPos[3] = {end->pos[0], end->pos[1], end->pos[2]};
    if (polys[static_cast<std::size_t>(polyCount - 1)] != end->ref) {
        _query->closestPointOnPoly(polys[static_cast<std::size_t>(polyCount - 1)], end->pos, endPos,
                                   nullptr);
    }

    std::array<float, kMaxCorners * 3> corners{};
    int cornerCount = 0;
    _query->findStraightPath(start->pos, endPos, polys.data(), polyCount, corners.data(), nullptr,
                             nullptr, &cornerCount, kMaxCorners);
    std::vector<glm::vec3> path;
    path.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) path.push_back(onFloor(&corners[i * 3]));
    return path;
}

std::optional<glm::vec3> NavWorld::nearestPoint(glm::vec3 point) const {
    if (!_query) return std::nullopt;
    const std::optional<MeshPoint> found =
        nearestOnMesh(*_query, *_crowd->getFilter(0), point, _floorMin, _floorMax);
    if (!found) return std::nullopt;
    return onFloor(found->pos);
}

const NavWorld::Agent* NavWorld::find(AgentId id) const {
    if (id.index >= _agents.size()) return nullptr;
    const Agent& agent = _agents[id.index];
    return agent.alive && agent.generation == id.generation ? &agent : nullptr;
}

NavWorld::Agent* NavWorld::find(AgentId id) {
    return const_cast<Agent*>(static_cast<const NavWorld&>(*this).find(id));
}

float NavWorld::remainingOf(std::uint32_t index) const {
    const dtCrowdAgent* crowdAgent = _crowd->getAgent(static_cast<int>(index));
    if (crowdAgent->targetState != DT_CROWDAGENT_TARGET_VALID) {
        return glm::distance(planar(crowdAgent->npos), planar(crowdAgent->targetPos));
    }
    // The corridor's target is the reachable end, which differs from the request when the
    // destination cannot be reached.
    const dtPathCorridor& corridor = crowdAgent->corridor;
    const dtPolyRef* path = corridor.getPath();
    const int pathCount = corridor.getPathCount();
    Measurement& measured = _agents[index].measured;
    const glm::vec3 from = point(crowdAgent->npos);
    const glm::vec3 to = point(corridor.getTarget());
    if (measured.length >= 0.0f && measured.from == from && measured.to == to &&
        std::equal(measured.polygons.begin(), measured.polygons.end(), path, path + pathCount)) {
        return measured.length;
    }

    std::array<float, kMaxCorners * 3> corners{};
    int cornerCount = 0;
    _query->findStraightPath(crowdAgent->npos, corridor.getTarget(), path, pathCount,
                             corners.data(), nullptr, nullptr, &cornerCount, kMaxCorners);
    float length = 0.0f;
    glm::vec2 at = planar(crowdAgent->npos);
    for (int i = 0; i < cornerCount; ++i) {
        const glm::vec2 corner = planar(&corners[static_cast<std::size_t>(i) * 3]);
        length += glm::distance(at, corner);
        at = corner;
    }
    // Covers a straight path cut short by the corner buffer.
    length += glm::distance(at, planar(corridor.getTarget()));
    measured.from = from;
    measured.to = to;
    measured.polygons.assign(path, path + pathCount);
    measured.length = length;
    return length;
}

float NavWorld::straightRemaining(std::uint32_t index) const {
    const dtCrowdAgent* crowdAgent = _crowd->getAgent(static_cast<int>(index));
    const float* end = crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID
                           ? crowdAgent->corridor.getTarget()
                           : crowdAgent->targetPos;
    return glm::distance(planar(crowdAgent->npos), planar(end));
}

// Brakes along v = sqrt(2 a d) so the agent comes to rest at its stopping distance; the crowd's
// own slowing near the goal covers a stopping distance of 0. On that last stretch the agent also
// stops keeping its distance from others: the crowd's separation pushes away from every agent
// within its neighbour range, and against an agent slowing to a halt that push wins, holding it
// short of its spot for as long as a neighbour stands there. Avoidance still steers it round them.
void NavWorld::applyArrival(std::uint32_t index) {
    Agent& agent = _agents[index];
    float limit = agent.params.speed;
    bool separating = agent.params.avoidance;
    // The path is never shorter than the straight line to its end: an agent farther than its
    // braking distance and its arrival stretch from its stop needs no measured path yet.
    const float reach = agent.params.stoppingDistance + arrivalRange(agent.params);
    if (agent.hasDestination && straightRemaining(index) < reach * kBrakingMargin) {
        const float room = remainingOf(index) - agent.params.stoppingDistance;
        limit = room > 0.0f ? std::min(limit, std::sqrt(2.0f * agent.params.acceleration * room))
                            : 0.0f;
        if (room <= arrivalRange(agent.params)) separating = false;
    }
    if (limit == agent.speedLimit && separating == agent.separating) return;
    dtCrowdAgentParams params = _crowd->getAgent(static_cast<int>(index))->params;
    params.maxSpeed = limit;
    params.updateFlags =
        static_cast<unsigned char>(separating ? params.updateFlags | DT_CROWD_SEPARATION
                                              : params.updateFlags & ~DT_CROWD_SEPARATION);
    _crowd->updateAgentParameters(static_cast<int>(index), &params);
    agent.speedLimit = limit;
    agent.separating = separating;
}

}  // namespace engine::nav
