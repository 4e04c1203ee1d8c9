#pragma once
// The rewards' component types (coin machines, cash machine, suitcases, reminder, calendar,
// offers), for the scene files that name them.

namespace engine {
class ComponentRegistry;
}

void registerRewardsComponents(engine::ComponentRegistry& registry);
