/*
 * Implements the component base by forwarding to the object, the world and its services. Enabling
 * and sequences go through WorldRuntime, and the service shortcuts go through world(), so a
 * component must be attached to an object before they are used.
 */
#include "platform/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/world/Sequencer.h"
#include "engine/world/WorldRuntime.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace engine {

// Gives the bare class name, so engine::NavAgent becomes NavAgent. Template arguments are cut
// first, because a "::" inside them would otherwise be taken as the last one.
std::string shortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free. If it fails, the raw name
    // is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (auto angle = name.find('<'); angle != std::string::npos) name.resize(angle);
    if (auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

World& Component::world() const { return _object->world(); }

std::string Component::typeName() const { return shortTypeName(typeid(*this)); }

void Component::setEnabled(bool enabled) {
    // Setting the current state again returns early and does not reach the runtime.
    if (_enabled == enabled) return;
    WorldRuntime::of(world()).setComponentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const { return _enabled && _object->activeInHierarchy(); }

// Runs the named action and returns true, or returns false when the component has no such action.
bool Component::runAction(std::string_view name) {
    const std::function<void()> run = buttonAction(name);
    if (run) run();
    return static_cast<bool>(run);
}

void Component::startSequence(Sequence sequence) {
    WorldRuntime::of(world()).sequencer().start(*this, std::move(sequence));
}

void Component::stopSequences() { WorldRuntime::of(world()).sequencer().stopAll(*this); }

Services& Component::services() const { return world().services(); }
Log& Component::log() const { return services().log; }
Preferences& Component::prefs() const { return services().prefs; }
SaveFile& Component::saveFile() const { return services().saveFile; }
Time& Component::time() const { return services().time; }
Random& Component::random() const { return services().random; }

}  // namespace engine
