/*
 * Spawns the equipped skin's model, parents it under _dadOB and passes its animator to
 * UpDownMovement. Creation and changeSkin() both end in wear(), which keeps skinUsing and the
 * movement's animator on the same copy.
 */
#include "skins/PlayerSkinUse.h"

#include <glm/gtc/quaternion.hpp>

#include "core/StoredKeys.h"
#include "platform/Animation.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "player/UpDownMovement.h"
#include "skins/SkinSelection.h"

namespace {
// equipped() returns a reference, so an empty skin list needs an object that outlives the call.
const engine::TemplateRef kNoModel;
}

const engine::TemplateRef& PlayerSkinUse::equipped() const {
    if (_skinsPrefabs.empty()) return kNoModel;
    return _skinsPrefabs[skins::equippedSkin(prefs(), _skinsPrefabs.size())];
}

void PlayerSkinUse::onCreated() {
    if (!prefs().hasKey(keys::SkinSelected)) prefs().setInt(keys::SkinSelected, 0);
    engine::SceneObject* copy = world().spawn(equipped(), {0.0f, kLift, 0.0f});
    if (copy && _dadOB) {
        copy->setParent(_dadOB.get(), false);
        copy->setLocalPosition({0.0f, kLift, 0.0f});
    }
    wear(copy);
}

void PlayerSkinUse::changeSkin() {
    if (skinUsing) skinUsing->destroy();
    const float yaw = _upDownMov ? _upDownMov->angleY : 0.0f;
    const glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    engine::SceneObject* copy =
        world().spawn(equipped(), sceneObject().position() + glm::vec3(0.0f, kLift, 0.0f), turn);
    // The copy is already placed and turned in world space, so it is parented with true, where
    // onCreated() passes false and sets a local position.
    if (copy && _dadOB) copy->setParent(_dadOB.get(), true);
    wear(copy);
    if (_upDownMov) _upDownMov->canMove = true;
}

// A null copy clears both, so the movement keeps no animator from a destroyed model.
void PlayerSkinUse::wear(engine::SceneObject* copy) {
    skinUsing = copy;
    if (_upDownMov)
        _upDownMov->_playerAnim = copy ? copy->getInChildren<engine::Animator>(true) : nullptr;
}

void PlayerSkinUse::fields(engine::FieldVisitor& f) {
    f("_skinsPrefabs", _skinsPrefabs);
    f("_dadOB", _dadOB);
    f("_upDownMov", _upDownMov);
    f("skinUsing", skinUsing);
}
