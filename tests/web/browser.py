"""Drives the web build in headless Chromium (on SwiftShader) as a player would, and reads what
the game wrote through the page's FS. Used by test_web.py and bench/web/frame_time.py."""

import functools
import http.server
import json
import re
import shutil
import tempfile
import threading
import time
from urllib.parse import quote

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = shutil.which("chromium") or "/usr/bin/chromium"
CHROMEDRIVER = shutil.which("chromedriver") or "/usr/bin/chromedriver"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class Site:
    """The built site served on 127.0.0.1 on a free port, for as long as the object lives."""

    def __init__(self, folder):
        self.folder = folder
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def url(self, *args):
        query = "&".join(quote(str(a), safe="") for a in args)
        return f"http://127.0.0.1:{self.port}/index.html" + ("?" + query if query else "")

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Profile:
    """A temporary browser profile: one per case, shared by the browsers of a case."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="restaurant-web-profile-")

    def remove(self):
        shutil.rmtree(self.folder, ignore_errors=True)


class Browser:
    """One Chromium process on a profile, its console lines gathered as they come."""

    def __init__(self, profile, width=1280, height=720, scale=1, mobile=False):
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in ("--headless=new", "--no-sandbox", "--use-gl=angle", "--use-angle=swiftshader",
                     "--enable-unsafe-swiftshader", "--no-first-run", "--no-default-browser-check",
                     "--autoplay-policy=no-user-gesture-required", f"--user-data-dir={profile.folder}",
                     f"--window-size={width},{height}"):
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.set_script_timeout(30)
        self.lines = []
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})
        if mobile:
            self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def cdp(self, command, params):
        return self.driver.execute_cdp_cmd(command, params)

    def open(self, url, files=None):
        """Loads the page; files (name -> text) are written into the game's FS before it starts."""
        if files:
            writes = "".join(f"FS.writeFile({json.dumps(n)}, {json.dumps(t)});" for n, t in files.items())
            self.cdp("Page.addScriptToEvaluateOnNewDocument",
                     {"source": f"window.Module = {{preRun: [function () {{ {writes} }}]}};"})
        self.driver.get(url)

    def console(self):
        for entry in self.driver.get_log("browser"):
            text = entry["message"]
            # "URL LINE:COLUMN "text"": the logged text is the quoted part.
            match = re.match(r'^\S+ \d+:\d+ "(.*)"$', text, re.S)
            self.lines.append((entry["timestamp"] / 1000, json.loads('"' + match.group(1) + '"') if match else text))
        return [line for _, line in self.lines]

    def wait_for_line(self, pattern, timeout=60):
        """The first console line matching pattern (a regular expression), waiting for it."""
        deadline = time.monotonic() + timeout
        while True:
            for line in self.console():
                if re.search(pattern, line):
                    return line
            if time.monotonic() > deadline:
                raise AssertionError(f"no console line like {pattern!r} within {timeout} s; last: {self.lines[-5:]}")
            time.sleep(0.1)

    def exit_code(self, timeout=120):
        return int(re.search(r"exit code (\d+)", self.wait_for_line(r"^restaurant: exit code", timeout)).group(1))

    def read_file(self, path):
        """A file of the game's FS as text, or None while it is not there."""
        return self.driver.execute_script(
            "try { return FS.readFile(arguments[0], {encoding: 'utf8'}); } catch (e) { return null; }", path)

    def wait_for_file(self, path, timeout=60):
        deadline = time.monotonic() + timeout
        while (text := self.read_file(path)) is None:
            if time.monotonic() > deadline:
                raise AssertionError(f"{path} not written within {timeout} s; console: {self.console()[-5:]}")
            time.sleep(0.05)
        return text

    def wait_until_stored(self, timeout=30):
        """Waits for the flush of the player's folder to IndexedDB to end."""
        deadline = time.monotonic() + timeout
        while not self.driver.execute_script(
                "const s = Module.restaurantStorage; return !!s && !s.dirty && !s.syncing;"):
            if time.monotonic() > deadline:
                raise AssertionError("the stores were not flushed to IndexedDB")
            time.sleep(0.05)

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def key(self, kind, key, code, key_code):
        self.cdp("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                            "windowsVirtualKeyCode": key_code, "nativeVirtualKeyCode": key_code})

    def close(self):
        self.driver.quit()


def player_position(dump_text):
    """The player's (x, z) on the floor, from a state dump."""
    dump = json.loads(dump_text)
    for obj in dump["objects"]:
        if obj.get("path", obj.get("name")) == "Player":
            position = obj["position"]
            return position[0], position[2]
    raise AssertionError("no Player in the state dump")
