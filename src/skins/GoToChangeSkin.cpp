#include "skins/GoToChangeSkin.h"

#include <cmath>
#include <glm/glm.hpp>

#include "core/AudioManager.h"
#include "core/Sounds.h"
#include "core/StoredKeys.h"
#include "core/Tags.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Preferences.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "player/UpDownMovement.h"
#include "skins/PlayerSkinUse.h"

namespace {

void show(const engine::ObjectRef& object, bool shown) {
    if (object) object->setActive(shown);
}

// The interface disappears with its canvas switched off rather than its object hidden, so the
// timers that live on it (the double-money boost's) go on during the visit.
void showInterface(const engine::ObjectRef& interface, bool shown) {
    if (!interface) return;
    if (auto* canvas = interface->get<engine::Canvas>())
        canvas->setEnabled(shown);
    else
        interface->setActive(shown);
}

void setFade(const engine::Ref<engine::Animator>& animator, std::string_view parameter,
             bool value) {
    if (animator) animator->setBool(parameter, value);
}

}  // namespace

void GoToChangeSkin::onStart() {
    if (openMenu) animatorScreen = openMenu->get<engine::Animator>();
}

bool GoToChangeSkin::stepsIn(const engine::SceneObject& visitor) const {
    const auto* zone = sceneObject().get<engine::BoxCollider>();
    if (!zone) return true;
    const glm::vec3 local =
        glm::vec3(glm::inverse(sceneObject().worldMatrix()) * glm::vec4(visitor.position(), 1.0f)) -
        zone->center;
    return std::abs(local.x) <= zone->size.x / 2 && std::abs(local.z) <= zone->size.z / 2;
}

void GoToChangeSkin::onTriggerStay(engine::Collider& other) {
    const engine::SceneObject& visitor = other.sceneObject();
    if (!visitor.compareTag(tags::Player) || _playerInside || !stepsIn(visitor)) return;
    _playerInside = true;
    // An entry during a fade (the player stepping out and back in as the restaurant fades back)
    // would start a second trip over the first one's unfinished fade.
    if (!_fading && !gotIn) goIn();
}

void GoToChangeSkin::onTriggerLeave(engine::Collider& other) {
    if (other.sceneObject().compareTag(tags::Player)) _playerInside = false;
}

void GoToChangeSkin::goIn() {
    setFade(animatorScreen, "FadeIn", true);
    startSequence(FadeInAnim());
    show(openMenu, true);
    if (upDownMov) upDownMov->canMove = false;
    if (AudioManager* audio = AudioManager::find(world())) audio->Stop(sounds::DrumTrackMusic);
}

engine::Sequence GoToChangeSkin::FadeInAnim() {
    _fading = true;
    co_await engine::waitRealtime(kFadeSeconds);
    _fading = false;
    setFade(animatorScreen, "FadeIn", false);
    goToWardrobe();
}

void GoToChangeSkin::goToWardrobe() {
    // A flag left from a visit that never came back (the game closed at the exit's last frame)
    // would send the player straight out of this one, with the wardrobe still loaded.
    prefs().setInt(keys::GetOutWardrobe, 0);
    gotIn = true;
    world().loadScene(kWardrobeScene, engine::LoadMode::Additive);
    showInterface(_canvasOB, false);
    show(_camOB, false);
}

void GoToChangeSkin::onStep() {
    if (!gotIn || prefs().getInt(keys::GetOutWardrobe) != 1) return;
    prefs().setInt(keys::GetOutWardrobe, 0);
    gotIn = false;
    showInterface(_canvasOB, true);
    show(_camOB, true);
    show(openMenu, true);
    if (playerSkin) playerSkin->changeSkin();
    startSequence(FadeOutAnim());
}

engine::Sequence GoToChangeSkin::FadeOutAnim() {
    _fading = true;
    setFade(animatorScreen, "FadeOut", true);
    co_await engine::waitRealtime(kFadeSeconds);
    _fading = false;
    setFade(animatorScreen, "FadeOut", false);
    show(openMenu, false);
    if (AudioManager* audio = AudioManager::find(world())) audio->Play(sounds::DrumTrackMusic);
}

void GoToChangeSkin::clickedX() {
    show(openMenu, false);
    if (upDownMov) upDownMov->canMove = true;
}

std::function<void()> GoToChangeSkin::buttonAction(std::string_view name) {
    return engine::pickAction(
        name, *this,
        {{"goToWardrobe", &GoToChangeSkin::goToWardrobe}, {"clickedX", &GoToChangeSkin::clickedX}});
}

std::string GoToChangeSkin::stateName() const {
    if (gotIn) return "Visiting";
    return _fading ? "Fading" : "Outside";
}

void GoToChangeSkin::fields(engine::FieldVisitor& f) {
    f("_canvasOB", _canvasOB);
    f("_camOB", _camOB);
    f("playerSkin", playerSkin);
    f("upDownMov", upDownMov);
    f("openMenu", openMenu);
    f("animatorScreen", animatorScreen);
    f("gotIn", gotIn);
}
