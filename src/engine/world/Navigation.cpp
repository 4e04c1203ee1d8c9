#include "platform/Navigation.h"

#include "engine/world/NavSystem.h"
#include "platform/Fields.h"
#include "platform/World.h"

namespace engine {

void NavFloor::fields(FieldVisitor& f) {
    f("size", size);
    f("agentRadius", agentRadius);
    f("cellSize", cellSize);
}

void NavAgent::setDestination(glm::vec3 destination) {
    world().nav().navWorld().setDestination(world().nav().idOf(*this), destination);
}

void NavAgent::resetPath() { world().nav().navWorld().resetPath(world().nav().idOf(*this)); }

void NavAgent::warp(glm::vec3 position) {
    sceneObject().setPosition(position);
    world().nav().navWorld().warp(world().nav().idOf(*this), position);
}

glm::vec3 NavAgent::velocity() const { return world().nav().navWorld().velocity(world().nav().idOf(*this)); }

float NavAgent::remainingDistance() const {
    return world().nav().navWorld().remainingDistance(world().nav().idOf(*this));
}

bool NavAgent::hasPath() const { return world().nav().navWorld().hasPath(world().nav().idOf(*this)); }

void NavAgent::onEnabled() { world().nav().add(*this); }

void NavAgent::onDisabled() { world().nav().remove(*this); }

void NavAgent::fields(FieldVisitor& f) {
    f("speed", speed);
    f("acceleration", acceleration);
    f("stoppingDistance", stoppingDistance);
    f("radius", radius);
    f("height", height);
    f("avoidance", avoidance);
}

}  // namespace engine
