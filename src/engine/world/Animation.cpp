/*
 * Keeps named boolean parameters, each with the seconds since it last changed. Names are found by
 * a linear search, and a setter adds a name it does not know. Ages grow in onStep() and are not
 * among the visited fields.
 */
#include "platform/Animation.h"

#include "platform/Fields.h"
#include "platform/Time.h"

namespace engine {

void Animator::setBool(std::string_view name, bool value) {
    for (auto& parameter : _bools) {
        if (parameter.name != name) continue;
        // Setting the same value again keeps the age running; a real change restarts it.
        if (parameter.value != value) parameter.age = 0;
        parameter.value = value;
        return;
    }
    _bools.push_back({std::string(name), value, 0});
}

// Restarts the age even when the value was already true, which setBool() alone would not do.
void Animator::trigger(std::string_view name) {
    setBool(name, true);
    for (auto& parameter : _bools)
        if (parameter.name == name) parameter.age = 0;
}

bool Animator::getBool(std::string_view name) const {
    for (auto& parameter : _bools)
        if (parameter.name == name) return parameter.value;
    return false;
}

float Animator::secondsSinceChange(std::string_view name) const {
    for (auto& parameter : _bools)
        if (parameter.name == name) return parameter.age;
    // An unknown name reads as changed very long ago, so tests for a recent change fail.
    return 1e9f;
}

void Animator::onStep() {
    for (auto& parameter : _bools) parameter.age += time().deltaTime();
}

void Animator::Parameter::fields(FieldVisitor& f) {
    f("name", name);
    f("value", value);
}

void Animator::fields(FieldVisitor& f) {
    f("controller", controller);
    f("bools", _bools);
}

}  // namespace engine
