/*
 * Connects floors and agents to the world's NavSystem. Enabling or disabling a floor requests a
 * bake, done at the next update; enabling an agent registers it and disabling removes it, and the
 * other agent calls look up its crowd id each time and pass it to the navmesh world.
 */
#include "platform/Navigation.h"

#include "engine/world/NavSystem.h"
#include "engine/world/WorldRuntime.h"
#include "platform/Fields.h"

namespace engine {

void NavFloor::onEnabled() { WorldRuntime::of(world()).nav().requestBake(); }
void NavFloor::onDisabled() { WorldRuntime::of(world()).nav().requestBake(); }

void NavFloor::fields(FieldVisitor& f) {
    f("size", size);
    f("agentRadius", agentRadius);
    f("cellSize", cellSize);
}

namespace {
NavSystem& navOf(const NavAgent& agent) { return WorldRuntime::of(agent.world()).nav(); }
}  // namespace

void NavAgent::setDestination(glm::vec3 destination) {
    NavSystem& nav = navOf(*this);
    // The id is not kept, since a rebuild of the navmesh replaces it.
    nav.navWorld().setDestination(nav.idOf(*this), destination);
}

void NavAgent::resetPath() {
    NavSystem& nav = navOf(*this);
    nav.navWorld().resetPath(nav.idOf(*this));
}

// The object is moved here as well, so its new position can be read at once instead of after the
// next crowd update.
void NavAgent::warp(glm::vec3 position) {
    sceneObject().setPosition(position);
    NavSystem& nav = navOf(*this);
    nav.navWorld().warp(nav.idOf(*this), position);
}

glm::vec3 NavAgent::velocity() const {
    const NavSystem& nav = navOf(*this);
    return nav.navWorld().velocity(nav.idOf(*this));
}

float NavAgent::remainingDistance() const {
    const NavSystem& nav = navOf(*this);
    return nav.navWorld().remainingDistance(nav.idOf(*this));
}

bool NavAgent::hasPath() const {
    const NavSystem& nav = navOf(*this);
    return nav.navWorld().hasPath(nav.idOf(*this));
}

void NavAgent::onEnabled() { navOf(*this).add(*this); }

void NavAgent::onDisabled() { navOf(*this).remove(*this); }

void NavAgent::fields(FieldVisitor& f) {
    f("speed", speed);
    f("acceleration", acceleration);
    f("stoppingDistance", stoppingDistance);
    f("radius", radius);
    f("height", height);
    f("avoidance", avoidance);
}

}  // namespace engine
