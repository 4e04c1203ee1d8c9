#pragma once
// Fixture scenes for the staff: the dining fixture's table wired to both job queues, a food
// counter, a sink, and waiters and dishwashers as the restaurant scene builds them.

#include <string>
#include <vector>

#include "../dining/DiningFixture.h"
#include "staff/CallPlateGarcom.h"
#include "staff/CallWashDishes.h"
#include "staff/HoldingDirtyPlateNPC.h"
#include "staff/NPCWashDishes.h"
#include "staff/WaiterScript.h"

namespace staff_fixture {

using nlohmann::json;

/// The component types of the staff and of the dining room below them.
void registerStaff(engine::ComponentRegistry& registry);

json at(glm::vec3 p);

json point(const std::string& name, glm::vec3 position);

/// The dining fixture's table "Table" at the origin, filing its jobs in "Queues".
json table();

/// An object that is only a service point, for the queues' bookkeeping (no customer).
json bareTable(const std::string& name, glm::vec3 position);

/// "Queues": both job queues on one object. The counter points are Counter0 to Counter5.
json queues(const std::vector<std::string>& tables);

/// Plain points for the counters of kinds from `firstKind` to 5, out of everyone's way.
json counterPoints(int firstKind, glm::vec3 position = {14, 0, 14});

/// Food counter `kind` at a point: its zone (1.4 x 1.2) hands out plate code kind + 1.
json counter(int kind, glm::vec3 position);

/// A sink with a zone of 2 x 2, a washing time of `seconds`, its progress bar, and the washing
/// point "Sink/WashPoint" in the middle of the zone.
json sink(glm::vec3 position, float seconds = 2);

json agentBody(const std::string& name, const std::string& tag, glm::vec3 position, json behaviour,
               json hands, bool shown);

/// A waiter at a point with its home point "<name>Home" (add it with point()).
json waiter(const std::string& name, glm::vec3 position, bool shown = true);

/// A dishwasher at a point, washing at "Sink/WashPoint".
json dishwasher(const std::string& name, glm::vec3 position, bool shown = true);

}  // namespace staff_fixture
