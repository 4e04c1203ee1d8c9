/*
 * Switches the diagnostic section on or off once at creation and serves its two buttons. Both
 * actions test the developer flag again, since they are reached by name and not through the
 * section's visibility.
 */
#include "shell/DeveloperSection.h"

#include "platform/Application.h"
#include "platform/Fields.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/World.h"

void DeveloperSection::onCreated() {
    if (_section) _section->setActive(services().app.developer());
    // The label may start shown or hidden, so the tick copies its state.
    if (_timerTick && _timerLabel) _timerTick->setActive(_timerLabel->activeSelf());
}

void DeveloperSection::toggleTimer() {
    if (!services().app.developer() || !_timerLabel) return;
    _timerLabel->setActive(!_timerLabel->activeSelf());
    if (_timerTick) _timerTick->setActive(_timerLabel->activeSelf());
}

std::function<void()> DeveloperSection::buttonAction(std::string_view name) {
    return engine::pickAction(
        name, *this,
        {{"jumpDay", &DeveloperSection::jumpDay}, {"toggleTimer", &DeveloperSection::toggleTimer}});
}

void DeveloperSection::jumpDay() {
    if (!services().app.developer()) return;
    // The calendar is its own scene part: found when pressed, so the section loads without it.
    engine::SceneObject* calendar = world().find("Calendar");
    if (!calendar) return;
    // Type and action are matched by their names as text, so no calendar header is needed;
    // renaming either there means changing the strings here.
    for (auto& component : calendar->components())
        if (component->typeName() == "DailyRewardManager")
            component->runAction("clickButtonJumpDay");
}

void DeveloperSection::fields(engine::FieldVisitor& f) {
    f("_section", _section);
    f("_timerLabel", _timerLabel);
    f("_timerTick", _timerTick);
}
