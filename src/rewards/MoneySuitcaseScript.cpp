/*
 * Runs a suitcase on the floor from its sound to its removal, by timeout or by touch. The step
 * counts the lifetime down; a touch by the player passes the suitcase's position and the player to
 * the shared panel, which later gives the movement back.
 */
#include "rewards/MoneySuitcaseScript.h"

#include "core/AudioManager.h"
#include "core/Movement.h"
#include "core/Sounds.h"
#include "core/Tags.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "rewards/OpenSuitcaseScript.h"

void MoneySuitcaseScript::onCreated() {
    if (AudioManager* sounds = AudioManager::find(world())) sounds->Play(sounds::MaletaSound);
}

void MoneySuitcaseScript::onStep() {
    _amountOfTime -= time().deltaTime();
    if (_amountOfTime <= 0) sceneObject().destroy();
}

void MoneySuitcaseScript::onTriggerEnter(engine::Collider& other) {
    // destroy() leaves a request that can be read here, so a suitcase already expired or taken
    // does not open the panel again.
    if (!other.sceneObject().compareTag(tags::Player) || sceneObject().destroyRequested()) return;
    engine::SceneObject* manager = world().findWithTag(tags::MonetizationManager);
    OpenSuitcaseScript* panel = manager ? manager->get<OpenSuitcaseScript>() : nullptr;
    if (!panel) {
        // Without the panel the suitcase could not be opened; it stays for someone to notice.
        log().error("Suitcase: no OpenSuitcaseScript on an object tagged \"MonetizationManager\"");
        return;
    }
    panel->getOnSuitcase(sceneObject().position());
    Movement* player = other.sceneObject().get<Movement>();
    if (player) player->canMove = false;
    // Handed over even when null, so the panel does not keep the player of an earlier suitcase.
    panel->upDownMov = player;
    sceneObject().destroy();
}

void MoneySuitcaseScript::fields(engine::FieldVisitor& f) { f("_amountOfTime", _amountOfTime); }
