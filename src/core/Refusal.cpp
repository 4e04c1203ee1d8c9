/*
 * Signals a refusal through a sound and a shake, and builds the text naming the missing coins.
 */
#include "core/Refusal.h"

#include "core/AnimatorParams.h"
#include "core/AudioManager.h"
#include "core/Sounds.h"
#include "platform/Animation.h"
#include "platform/Localization.h"
#include "platform/SceneObject.h"

void feelRefusal(engine::World& world, engine::SceneObject* shaken) {
    if (AudioManager* audio = AudioManager::find(world)) audio->Play(sounds::RefuseSound);
    if (!shaken) return;
    auto* animator = shaken->get<engine::Animator>();
    // An object without an animator gets one at its first refusal; later refusals find and reuse
    // it.
    if (!animator)
        animator = &shaken->add<engine::Animator>();  // shakes, and moves in no other way
    animator->trigger(anim::Shake);
}

std::string moreNeeded(const engine::Services& services, int coins) {
    std::string text = engine::localize(services, "ui_more_needed");
    const std::size_t at = text.find("{0}");
    const std::string amount = std::to_string(coins);
    // Only the first {0}, 3 characters long, is replaced; a text without it gets the amount
    // appended.
    return at == std::string::npos ? text + " " + amount : text.replace(at, 3, amount);
}
