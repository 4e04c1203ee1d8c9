#!/usr/bin/env python3
"""The web build in a real browser: headless Chromium on SwiftShader, each case on a fresh
temporary profile, the site served on 127.0.0.1 on a free port. Prints "N passed, N failed".

    python3 tests/web/test_web.py build-web/site [CASE...]
"""

import sys
import time
import traceback

from browser import Browser, Profile, Site, player_position

# The joystick's centre in interface units from the bottom left (its rect in ui.json).
JOYSTICK_CENTRE = (240, 300)

# Lets the player stand, then dumps the state around the time a test holds its input.
WALK_SCRIPT = "wait 1\ndump /before.json\nwait 3\ndump /after.json\n"
# The README's sample: walk to the first food counter, take the plate, and the tutorial's first step.
TUTORIAL_SCRIPT = (
    "goto Counter0 timeout 20\n"
    "until Player.SurgirPratosScript._numberPlateOn != 999 timeout 5\n"
    "expect pref:arrow0 == 1\n")
# A setting the player changed stays changed in the next session (the tutorial's flags restart).
SETTING_SCRIPT = ("press HUD/SettingsButton\npress HUD/Settings/Joystick\n"
                  "expect pref:Joystick == 0\npress HUD/Settings/Close\n")
STORED_SCRIPT = "expect pref:Joystick == 0\n"
# The settings panel freezes the player while it is open.
SETTINGS_SCRIPT = "wait 1\ndump /ready.json\nuntil Player.UpDownMovement.canMove == 0 timeout 20\ndump /opened.json\n"
# The settings button's centre in reference units from the top right (its rect in ui.json).
SETTINGS_BUTTON = (28 + 290 / 2, 28 + 110 / 2)
# The move hint's flag turns once the joystick is pushed: the game has the touch then.
TOUCH_SCRIPT = "wait 1\ndump /ready.json\nuntil Player.UpDownMovement.isNotWalking == 0 timeout 20\ndump /moved.json\n"


def distance_walked(browser):
    before = player_position(browser.wait_for_file("/before.json"))
    after = player_position(browser.wait_for_file("/after.json"))
    return ((after[0] - before[0]) ** 2 + (after[1] - before[1]) ** 2) ** 0.5


def ui_scale(width, height):
    """CSS pixels per interface unit: the screen's shorter side holds 1080 units."""
    return min(width, height) / 1080


def joystick_point(width, height):
    x, y = JOYSTICK_CENTRE
    return x * ui_scale(width, height), height - y * ui_scale(width, height)


def case_first_frame(site, profile):
    browser = Browser(profile)
    try:
        browser.open(site.url("--seed", "1"))
        line = browser.wait_for_line(r"^web: first interactive frame", timeout=90)
        print("   ", line)
        lines = browser.console()
        assert any("Window: OpenGL ES 3.0" in l for l in lines), "no ES context line"
        assert not any("no OpenGL 3.3 core context" in l for l in lines), "a desktop context was tried"
    finally:
        browser.close()


def case_arrow_key_walks(site, profile):
    browser = Browser(profile)
    try:
        browser.open(site.url("--seed", "1", "--script", "/walk.script"), {"/walk.script": WALK_SCRIPT})
        browser.wait_for_file("/before.json", timeout=90)
        browser.key("rawKeyDown", "ArrowUp", "ArrowUp", 38)
        browser.wait_for_file("/after.json")
        browser.key("keyUp", "ArrowUp", "ArrowUp", 38)
        walked = distance_walked(browser)
        assert walked > 1, f"the player walked {walked:.2f} with the arrow key held"
        assert browser.exit_code() == 0
    finally:
        browser.close()


def case_finger_drag_walks(site, profile):
    browser = Browser(profile, 390, 844, 3, mobile=True)
    try:
        browser.open(site.url("--seed", "1", "--script", "/walk.script"), {"/walk.script": WALK_SCRIPT})
        browser.wait_for_file("/before.json", timeout=90)
        x, y = joystick_point(390, 844)
        browser.touch("touchStart", x, y)
        for step in range(1, 9):
            browser.touch("touchMove", x, y - 10 * step)
            time.sleep(0.02)
        browser.wait_for_file("/after.json")
        browser.touch("touchEnd", x, y - 80)
        walked = distance_walked(browser)
        assert walked > 1, f"the player walked {walked:.2f} with a finger on the joystick"
    finally:
        browser.close()


def case_tap_presses_a_button(site, profile):
    browser = Browser(profile, 390, 844, 3, mobile=True)
    try:
        browser.open(site.url("--seed", "1", "--script", "/settings.script"), {"/settings.script": SETTINGS_SCRIPT})
        browser.wait_for_file("/ready.json", timeout=90)
        x, y = 390 - SETTINGS_BUTTON[0] * ui_scale(390, 844), SETTINGS_BUTTON[1] * ui_scale(390, 844)
        browser.touch("touchStart", x, y)
        browser.touch("touchEnd", x, y)
        browser.wait_for_file("/opened.json", timeout=20)
        assert browser.exit_code() == 0
    finally:
        browser.close()


def case_touch_reaches_the_game_within_a_second(site, profile):
    browser = Browser(profile, 390, 844, 3, mobile=True)
    try:
        browser.open(site.url("--seed", "1", "--script", "/touch.script"), {"/touch.script": TOUCH_SCRIPT})
        browser.wait_for_file("/ready.json", timeout=90)
        # Timed in the page, from the browser's touch event to the game's dump of its answer.
        browser.driver.execute_script("""
            window.touchTimes = {};
            Module.canvas.addEventListener('touchmove', () => { window.touchTimes.sent ??= performance.now(); });
            (function look() {
              try { FS.stat('/moved.json'); window.touchTimes.seen = performance.now(); }
              catch (e) { setTimeout(look, 2); }
            })();""")
        x, y = joystick_point(390, 844)
        browser.touch("touchStart", x, y)
        browser.touch("touchMove", x, y - 80)
        browser.wait_for_file("/moved.json", timeout=10)
        browser.touch("touchEnd", x, y - 80)
        times = browser.driver.execute_script("return window.touchTimes")
        delay = (times["seen"] - times["sent"]) / 1000
        print(f"    a touch move reached the game after {delay:.2f} s")
        assert delay < 1, f"a touch move took {delay:.2f} s to reach the game"
    finally:
        browser.close()


def case_tutorial_step_script(site, profile):
    browser = Browser(profile)
    try:
        browser.open(site.url("--seed", "1", "--script", "/tutorial.script"), {"/tutorial.script": TUTORIAL_SCRIPT})
        assert browser.exit_code() == 0, browser.console()[-5:]
    finally:
        browser.close()


def case_stores_outlive_the_browser(site, profile):
    browser = Browser(profile)
    try:
        browser.open(site.url("--seed", "1", "--script", "/setting.script"), {"/setting.script": SETTING_SCRIPT})
        assert browser.exit_code() == 0
        browser.wait_until_stored()
    finally:
        browser.close()
    # A new browser process on the same profile reads them back...
    browser = Browser(profile)
    try:
        browser.open(site.url("--script", "/stored.script"), {"/stored.script": STORED_SCRIPT})
        assert browser.exit_code() == 0, "the stores of the first session were not read back"
    finally:
        browser.close()
    # ... and one on a fresh profile has none.
    fresh = Profile()
    browser = Browser(fresh)
    try:
        browser.open(site.url("--script", "/stored.script"), {"/stored.script": STORED_SCRIPT})
        assert browser.exit_code() == 3, "a fresh profile found stored keys"
    finally:
        browser.close()
        fresh.remove()


def case_second_tab_is_refused(site, profile):
    browser = Browser(profile)
    try:
        browser.open(site.url("--seed", "1"))
        browser.wait_for_line(r"^web: first interactive frame", timeout=90)
        browser.driver.switch_to.new_window("tab")
        browser.driver.get(site.url("--seed", "1"))
        line = browser.wait_for_line(r"in use by the game in another tab", timeout=60)
        print("   ", line)
        message = browser.driver.execute_script("return document.getElementById('message').textContent")
        assert "another tab" in message, f"the page shows {message!r}"
    finally:
        browser.close()


def case_plays_offline_once_loaded(site, profile):
    own = Site(site.folder)  # a server of its own, to stop
    browser = Browser(profile)
    try:
        browser.open(own.url("--seed", "1"))
        browser.wait_for_line(r"^web: first interactive frame", timeout=90)
        cached = browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            navigator.serviceWorker.ready
              .then(() => caches.keys())
              .then((names) => Promise.all(names.map((name) => caches.open(name).then((c) => c.keys()))))
              .then((lists) => done(lists.flat().map((request) => new URL(request.url).pathname)))
              .catch((error) => done(String(error)));""")
        for name in ("/index.html", "/restaurant.wasm", "/restaurant.data"):
            assert name in cached, f"{name} is not cached: {cached}"
        own.close()
        browser.lines.clear()
        browser.driver.refresh()
        line = browser.wait_for_line(r"^web: first interactive frame", timeout=90)
        print("    offline:", line)
    finally:
        browser.close()


CASES = {name[len("case_"):]: case for name, case in globals().items() if name.startswith("case_")}


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    chosen = argv[2:] or list(CASES)
    unknown = [name for name in chosen if name not in CASES]
    if unknown:
        print(f"test_web: no case {', '.join(unknown)} (cases: {', '.join(CASES)})", file=sys.stderr)
        return 2
    site = Site(argv[1])
    passed = failed = 0
    for name in chosen:
        profile = Profile()
        started = time.monotonic()
        try:
            CASES[name](site, profile)
            passed += 1
            print(f"ok   {name} ({time.monotonic() - started:.1f} s)", flush=True)
        except Exception:
            failed += 1
            print(f"FAIL {name} ({time.monotonic() - started:.1f} s)", flush=True)
            traceback.print_exc()
        finally:
            profile.remove()
    site.close()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
