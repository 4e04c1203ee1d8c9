/*
 * Answers the away panel with at most one successful press per call, trying Double before Collect
 * and holding back while the doubling is pending.
 */
#include "app/bot/AwayPanel.h"

#include "app/bot/Panels.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "progression/AwayEarnings.h"

using bot::press;
using bot::shown;

namespace {
constexpr double kAdPatience = 30;  // game seconds to wait for the doubling advertisement
}  // namespace

bool AwayPanel::usePanel(engine::World& world) {
    if (!shown(world, "HUD/AwayEarnings")) {
        // Each new showing of the panel may ask for the doubling again.
        _doubleAsked = false;
        return false;
    }
    const double now = world.services().time.time();
    if (!_doubleAsked && press(world, "HUD/AwayEarnings/Double")) {
        _doubleAsked = true;
        _askedAt = now;
        return true;
    }
    auto earnings = world.findComponents<AwayEarnings>();
    // Asked at 100, a stuck doubling stops blocking Collect at 130.
    const bool waiting =
        !earnings.empty() && earnings.front()->doubling && now - _askedAt < kAdPatience;
    if (waiting) return true;
    if (press(world, "HUD/AwayEarnings/Collect")) ++_taken;
    return true;
}
