/*
 * Makes one add call per shell component type on the registry it is given.
 */
#include "shell/ShellComponents.h"

#include "platform/ComponentRegistry.h"
#include "shell/ConfigsScript.h"
#include "shell/DeveloperSection.h"
#include "shell/FPSShowScript.h"
#include "shell/GameVolume.h"
#include "shell/LoadScreenScript.h"
#include "shell/MapScript.h"
#include "shell/PanelScript.h"
#include "shell/TimerTestScript.h"
#include "shell/TutorialScript.h"
#include "shell/UiManager.h"

// The template argument alone selects the type, so a new component needs its include above and a
// line here.
void registerShellComponents(engine::ComponentRegistry& registry) {
    registry.add<GameVolume>();
    registry.add<LoadScreenScript>();
    registry.add<UiManager>();
    registry.add<ConfigsScript>();
    registry.add<MapScript>();
    registry.add<FPSShowScript>();
    registry.add<PanelScript>();
    registry.add<TutorialScript>();
    registry.add<TimerTestScript>();
    registry.add<DeveloperSection>();
}
