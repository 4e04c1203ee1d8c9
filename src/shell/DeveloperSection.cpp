#include "shell/DeveloperSection.h"

#include "platform/Application.h"
#include "platform/Fields.h"
#include "platform/Services.h"

void DeveloperSection::onCreated() {
    if (_section) _section->setActive(services().app.developer());
    if (_timerTick && _timerLabel) _timerTick->setActive(_timerLabel->activeSelf());
}

bool DeveloperSection::runAction(std::string_view action) {
    if (action != "toggleTimer") return false;
    if (!services().app.developer() || !_timerLabel) return true;
    _timerLabel->setActive(!_timerLabel->activeSelf());
    if (_timerTick) _timerTick->setActive(_timerLabel->activeSelf());
    return true;
}

void DeveloperSection::fields(engine::FieldVisitor& f) {
    f("_section", _section);
    f("_timerLabel", _timerLabel);
    f("_timerTick", _timerTick);
}
