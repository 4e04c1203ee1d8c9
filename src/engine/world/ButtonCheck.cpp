/*
 * Walks the object trees of a scene file and its templates and tests the actions their buttons
 * name. For each click it creates a throwaway component of the named type and asks it for the
 * action, so no scene object is needed. The first failure ends the walk with an exception.
 */
#include "engine/world/ButtonCheck.h"

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

namespace engine {
namespace {

// Visits an object and then its children, passing the path down: a child "Play" of "Menu" is
// reported as "Menu/Play". Components, clicks and children that are absent or not lists are
// skipped without an error.
void checkObject(const nlohmann::json& desc, const std::string& parentPath,
                 const std::string& scene, const ComponentRegistry& registry) {
    const std::string path = (parentPath.empty() ? "" : parentPath + "/") + desc.value("name", "");
    if (auto components = desc.find("components");
        components != desc.end() && components->is_array())
        for (const auto& component : *components) {
            if (component.value("type", "") != "Button") continue;
            auto clicks = component.find("clicks");
            if (clicks == component.end() || !clicks->is_array()) continue;
            for (const auto& click : *clicks) {
                if (!click.is_object()) continue;
                const std::string type = click.value("component", "");
                const std::string action = click.value("action", "");
                const std::unique_ptr<Component> probe = registry.create(type);
                // An empty function from buttonAction() means the component does not know the
                // name. A null probe means the type itself is not registered, and the message then
                // says so.
                if (!probe || !probe->buttonAction(action))
                    throw UnknownButtonAction(
                        scene + ": object " + path + ": Button: no action " + type + "." + action +
                        (probe ? "" : " (unknown component type " + type + ")"));
            }
        }
    if (auto children = desc.find("children"); children != desc.end() && children->is_array())
        for (const auto& child : *children) checkObject(child, path, scene, registry);
}

}  // namespace

void checkButtonActions(const SceneFile& file, const ComponentRegistry& registry) {
    const std::string scene = "scene " + file.name;
    for (const auto& object : file.objects) checkObject(object, "", scene, registry);
    // Templates are checked too, since a button inside one would otherwise go untested until
    // pressed.
    for (const auto& t : file.templates)
        checkObject(t->object, "", scene + ": template " + t->name, registry);
}

}  // namespace engine
