#include "shell/DeveloperSection.h"

#include "platform/Application.h"
#include "platform/Fields.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/World.h"

void DeveloperSection::onCreated() {
    if (_section) _section->setActive(services().app.developer());
    if (_timerTick && _timerLabel) _timerTick->setActive(_timerLabel->activeSelf());
}

bool DeveloperSection::runAction(std::string_view action) {
    if (action == "jumpDay") {
        jumpDay();
        return true;
    }
    if (action != "toggleTimer") return false;
    if (!services().app.developer() || !_timerLabel) return true;
    _timerLabel->setActive(!_timerLabel->activeSelf());
    if (_timerTick) _timerTick->setActive(_timerLabel->activeSelf());
    return true;
}

void DeveloperSection::jumpDay() {
    if (!services().app.developer()) return;
    // The calendar is its own scene part: found when pressed, so the section loads without it.
    engine::SceneObject* calendar = world().find("Calendar");
    if (!calendar) return;
    for (auto& component : calendar->components())
        if (component->typeName() == "DailyRewardManager") component->runAction("clickButtonJumpDay");
}

void DeveloperSection::fields(engine::FieldVisitor& f) {
    f("_section", _section);
    f("_timerLabel", _timerLabel);
    f("_timerTick", _timerTick);
}
