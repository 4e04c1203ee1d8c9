#pragma once
// The staff's component types (job queues, waiters, dishwashers, cashier, courier, rider), for
// the scene files that name them.

namespace engine {
class ComponentRegistry;
}

void registerStaffComponents(engine::ComponentRegistry& registry);
