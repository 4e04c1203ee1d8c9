/*
 * Plays the fade at both ends of a wardrobe visit and closes the scene at the second. Each end
 * raises an animator flag with the panel active and starts a sequence that finishes the work after
 * kFadeSeconds. The exit reports back through a stored flag that GoToChangeSkin polls.
 */
#include "skins/GoBackGameplayScript.h"

#include "core/AudioManager.h"
#include "core/Sounds.h"
#include "core/StoredKeys.h"
#include "platform/Fields.h"
#include "platform/Preferences.h"
#include "platform/World.h"

void GoBackGameplayScript::onStart() {
    if (_panelFadeOB) _panelFadeOB->setActive(true);
    setFade("FadeOut", true);
    startSequence(panelFadeInStart());
}

// Lowers the flag and hides the panel once the fade has had its time, so it no longer covers the
// wardrobe.
engine::Sequence GoBackGameplayScript::panelFadeInStart() {
    co_await engine::waitRealtime(kFadeSeconds);
    setFade("FadeOut", false);
    if (_panelFadeOB) _panelFadeOB->setActive(false);
}

void GoBackGameplayScript::ClickToGetOut() {
    // The wardrobe's own drums: the catalogue the tag finds is the restaurant's, silent already.
    if (AudioManager* audio = audioMan ? audioMan.get() : AudioManager::find(world()))
        audio->Stop(sounds::DrumTrackMusic);
    if (_panelFadeOB) _panelFadeOB->setActive(true);
    setFade("FadeIn", true);
    startSequence(panelFadeOutStart());
}

engine::Sequence GoBackGameplayScript::panelFadeOutStart() {
    co_await engine::waitRealtime(kFadeSeconds);
    // Stored before the unload, because this component belongs to the wardrobe; the restaurant
    // keeps its camera and interface hidden until it reads 1.
    prefs().setInt(keys::GetOutWardrobe, 1);
    world().unloadScene(kWardrobeScene);
}

void GoBackGameplayScript::setFade(std::string_view parameter, bool value) {
    if (_panelFadeAnimator) _panelFadeAnimator->setBool(parameter, value);
}

std::function<void()> GoBackGameplayScript::buttonAction(std::string_view name) {
    return engine::pickAction(name, *this,
                              {{"ClickToGetOut", &GoBackGameplayScript::ClickToGetOut}});
}

void GoBackGameplayScript::fields(engine::FieldVisitor& f) {
    f("_panelFadeOB", _panelFadeOB);
    f("_panelFadeAnimator", _panelFadeAnimator);
    f("audioMan", audioMan);
}
