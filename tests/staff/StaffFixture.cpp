/*
 * Builds the staff scenes as JSON fragments that a test collects into one object list, parses and
 * loads. The fragments refer to each other by name or path: the queues name tables and counters, a
 * waiter names its home point, and a dishwasher names the sink's washing point. A test must
 * therefore add the named objects to the same scene. Waiters and dishwashers share one body and
 * differ in the behaviour and the hand contents passed to it. The component types have to be
 * registered before a scene that uses them is loaded.
 */
#include "StaffFixture.h"

#include "staff/StaffComponents.h"

namespace staff_fixture {

void registerStaff(engine::ComponentRegistry& registry) {
    dining_fixture::registerDining(registry);
    registerStaffComponents(registry);
}

json at(glm::vec3 p) { return {p.x, p.y, p.z}; }

json point(const std::string& name, glm::vec3 position) {
    return {{"name", name}, {"position", at(position)}};
}

json table() {
    json table = dining_fixture::table();
    // Iterates by reference so that the edits land in the returned table. Both fields name the
    // same object because queues() puts both job queues on it.
    for (auto& component : table["components"])
        if (component["type"] == "ClientGeneral") {
            component["_callFood"] = "Queues";
            component["_callDishes"] = "Queues";
        }
    return table;
}

json bareTable(const std::string& name, glm::vec3 position) {
    return {
        {"name", name}, {"position", at(position)}, {"components", {{{"type", "ClientGeneral"}}}}};
}

// A table's place in the list is the number by which jobs refer to it, and both queues get the
// same list so that a number means the same table in each. Six counters are named whatever the
// test uses, so Counter0 to Counter5 should all exist in the scene.
json queues(const std::vector<std::string>& tables) {
    json counters = json::array();
    for (int kind = 0; kind < 6; ++kind) counters.push_back("Counter" + std::to_string(kind));
    return {{"name", "Queues"},
            {"components",
             {{{"type", "CallPlateGarcom"}, {"CliScript", tables}, {"CounterTransform", counters}},
              {{"type", "CallWashDishes"}, {"CliScript", tables}}}}};
}

// Fills in for counters a test does not build: counterPoints(1) gives Counter1 to Counter5 and
// leaves Counter0 to counter(). From 6 upwards the result is empty.
json counterPoints(int firstKind, glm::vec3 position) {
    json points = json::array();
    for (int kind = firstKind; kind < 6; ++kind)
        points.push_back(point("Counter" + std::to_string(kind), position));
    return points;
}

json counter(int kind, glm::vec3 position) {
    return {{"name", "Counter" + std::to_string(kind)},
            {"position", at(position)},
            {"components",
             {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1.4, 1, 1.2}}},
              {{"type", "GrabFoodItem"}, {"_plateNumber", kind + 1}}}}};
}

// The bar's maximum equals the washing time, so its value can be read in seconds. Paths start at
// the fixed name "Sink", so a scene should hold one.
json sink(glm::vec3 position, float seconds) {
    json bar = {
        {"name", "Bar"},
        {"components", {{{"type", "Canvas"}, {"worldSpace", true}}}},
        {"children",
         {{{"name", "Slider"},
           {"active", false},
           {"components", {{{"type", "UiRect"}}, {{"type", "Slider"}, {"maxValue", seconds}}}}}}}};
    return {{"name", "Sink"},
            {"position", at(position)},
            {"components",
             {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 1, 2}}},
              {{"type", "WashDishesScript"},
               {"timeToWash", seconds},
               {"_barraSlider", "Sink/Bar/Slider"}}}},
            {"children", {bar, point("WashPoint", {0, 0, 0})}}};
}

// The capsule has the radius of the navigation agent, and its centre at 0.9 is half the height of
// 1.8, which puts its bottom at the agent's feet.
json agentBody(const std::string& name, const std::string& tag, glm::vec3 position, json behaviour,
               json hands, bool shown) {
    json components = {{{"type", "NavAgent"}, {"speed", 4}, {"acceleration", 10}, {"radius", 0.35}},
                       {{"type", "CapsuleCollider"},
                        {"isTrigger", true},
                        {"moving", true},
                        {"radius", 0.35},
                        {"height", 1.8},
                        {"center", {0, 0.9, 0}}}};
    // behaviour must be an array of components, even for a single one. Looping over a bare object
    // would append its values instead.
    for (auto& component : behaviour) components.push_back(component);
    return {
        {"name", name},
        {"tag", tag},
        {"position", at(position)},
        {"active", shown},
        {"components", components},
        {"children",
         {{{"name", "Skin"}, {"components", {{{"type", "Animator"}, {"controller", "character"}}}}},
          {{"name", "Hands"}, {"children", hands}}}}};
}

json waiter(const std::string& name, glm::vec3 position, bool shown) {
    // The null fills slot 0, so that a plate code is its own index: hold[3] is the path of Food3.
    json hands = json::array(), hold = json::array({nullptr});
    for (int code = 1; code <= 6; ++code) {
        hands.push_back({{"name", "Food" + std::to_string(code)}, {"active", false}});
        // The path begins with the waiter's own name, so two waiters in one scene do not switch
        // each other's plates.
        hold.push_back(name + "/Hands/Food" + std::to_string(code));
    }
    json behaviour = {
        {{"type", "WaiterScript"}, {"_basinPos", name + "Home"}},
        {{"type", "SurgirPratosScript"}, {"platesHoldGO", hold}, {"dirtyPlates", json::array()}}};
    return agentBody(name, "NPCWaiter", position, behaviour, hands, shown);
}

json dishwasher(const std::string& name, glm::vec3 position, bool shown) {
    // The washing point is fixed here. A test with more than one basin replaces _basinPos in the
    // returned JSON.
    json behaviour = {
        {{"type", "NPCWashDishes"}, {"_basinPos", "Sink/WashPoint"}},
        {{"type", "HoldingDirtyPlateNPC"}, {"_dirtyPlateOB", name + "/Hands/DirtyPlate"}}};
    return agentBody(name, "NPCDishes", position, behaviour,
                     json::array({{{"name", "DirtyPlate"}, {"active", false}}}), shown);
}

}  // namespace staff_fixture
