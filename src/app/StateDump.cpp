/*
 * Gathers the world's objects, both stores, the recent log and the clock into one JSON value, and
 * writes it to a file on request. Small helpers turn a component, an object or a stored value into
 * JSON, and stateDump puts their results together. It only builds the value; writeStateDump does
 * the file work and reports failure.
 */
#include "app/StateDump.h"

#include <fstream>

#include "engine/world/FieldJson.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/SaveFile.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {

// The "state" key is present only when the component gives a state name that is not empty, so a
// reader must allow for its absence.
nlohmann::json componentJson(engine::Component& component) {
    nlohmann::json json = {{"type", component.typeName()},
                           {"enabled", component.enabled()},
                           {"fields", engine::fieldsToJson(component)}};
    if (std::string state = component.stateName(); !state.empty()) json["state"] = state;
    return json;
}

nlohmann::json objectJson(engine::SceneObject& object) {
    glm::vec3 p = object.position();
    nlohmann::json components = nlohmann::json::array();
    for (auto& component : object.components()) components.push_back(componentJson(*component));
    return {{"path", object.path()},       {"name", object.name()},
            {"tag", object.tag()},         {"active", object.activeInHierarchy()},
            {"position", {p.x, p.y, p.z}}, {"yaw", object.yaw()},
            {"components", components}};
}

// Puts the store's type name beside the value, as in {"type": "int", "value": 5}, so a reader need
// not infer the type from how the number is written.
template <class Variant>
nlohmann::json typedValue(std::string_view type, const Variant& value) {
    return std::visit(
        [&](const auto& v) {
            return nlohmann::json{{"type", type}, {"value", v}};
        },
        value);
}

}  // namespace

nlohmann::json stateDump(const engine::World& world) {
    const engine::Services& services = world.services();
    nlohmann::json objects = nlohmann::json::array();
    for (engine::SceneObject* object : world.objects()) objects.push_back(objectJson(*object));

    // Made as an object from the start: an empty store then shows as {} and not as null. The
    // arrays are set up explicitly for the same reason.
    nlohmann::json prefs = nlohmann::json::object();
    for (auto& entry : services.prefs.entries())
        prefs[entry.key] = typedValue(engine::prefTypeName(entry.value), entry.value);

    // Looked up by the variant's index, so the order must match the alternatives of the save
    // file's value type. StoreCommands.cpp keeps the same list, which must change along with this
    // one.
    static constexpr std::string_view saveTypes[] = {"int", "float", "bool", "string"};
    nlohmann::json save = nlohmann::json::object();
    for (auto& entry : services.saveFile.entries())
        save[entry.key] = typedValue(saveTypes[entry.value.index()], entry.value);

    nlohmann::json log = nlohmann::json::array();
    for (auto& line : services.log.recent()) {
        const std::string level(engine::levelName(line.level));
        log.push_back("[" + level + "] " + line.text);
    }

    const engine::Time& time = services.time;
    return {{"frame", time.frameCount()},
            {"time", time.time()},
            {"realTime", time.realTimeSinceStartup()},
            {"timeScale", time.timeScale()},
            {"now", time.now().toString()},
            {"scenes", world.openScenes()},
            {"objects", objects},
            {"prefs", prefs},
            {"save", save},
            {"log", log}};
}

bool writeStateDump(const engine::World& world, const std::string& path) {
    // A text that is not UTF-8 (a stray byte in a language file, a log line, an old stored value)
    // is written with U+FFFD in place of its bad bytes rather than stopping the dump.
    const std::string text =
        stateDump(world).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    // Opened only once the text is complete, so an exception while building it leaves an earlier
    // dump as it was. Binary mode keeps line ends the same on every platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test because buffered text may reach the disk only now; a full disk could
    // otherwise go unnoticed.
    out.close();
    if (!out) {
        world.services().log.error("cannot write the state dump to " + path);
        return false;
    }
    return true;
}
