#!/usr/bin/env python3
"""Figures of the web build in headless Chromium on SwiftShader: the download's sizes (raw and
gzipped), the time to the first interactive frame, and the frame time at a phone's 390x844 CSS
pixels at device pixel ratio 3 and at 1280x720, each the median of RUNS runs of SECONDS seconds.
Pin it to two cores so the figures compare:

    taskset -c 13,14 python3 bench/web/measure.py build-web/site [SECONDS] [RUNS]
"""

import gzip
import os
import re
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
from browser import Browser, Profile, Site  # noqa: E402

DOWNLOAD = ["index.html", "restaurant.js", "restaurant.wasm", "restaurant.data"]
SCREENS = [("390x844 at ratio 3", 390, 844, 3, True), ("1280x720", 1280, 720, 1, False)]


def sizes(site_folder):
    total_raw = total_gzip = 0
    for name in DOWNLOAD:
        with open(os.path.join(site_folder, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total_raw += len(data)
        total_gzip += packed
        print(f"{name:18} {len(data) / 1e6:6.2f} MB, gzipped {packed / 1e6:5.2f} MB")
    print(f"{'first load':18} {total_raw / 1e6:6.2f} MB, gzipped {total_gzip / 1e6:5.2f} MB")


def one_run(site, width, height, scale, mobile, seconds):
    profile = Profile()
    browser = Browser(profile, width, height, scale, mobile)
    try:
        browser.open(site.url("--seconds", seconds, "--seed", "1"))
        first = browser.wait_for_line(r"^web: first interactive frame", timeout=120)
        page = float(re.search(r"([\d.]+) s after the page opened", first).group(1))
        line = browser.wait_for_line(r"window: \d+ frames", timeout=seconds + 120)
        frame, work = (float(v) for v in re.search(r"median frame ([\d.]+) ms \(work ([\d.]+) ms\)", line).groups())
        return page, frame, work
    finally:
        browser.close()
        profile.remove()


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folder = argv[1]
    seconds = int(argv[2]) if len(argv) > 2 else 20
    runs = int(argv[3]) if len(argv) > 3 else 3
    sizes(folder)
    site = Site(folder)
    for name, width, height, scale, mobile in SCREENS:
        results = [one_run(site, width, height, scale, mobile, seconds) for _ in range(runs)]
        page, frame, work = (statistics.median(r[i] for r in results) for i in range(3))
        print(f"{name}: first interactive frame {page:.2f} s after the page opened, "
              f"median frame {frame:.1f} ms (work {work:.1f} ms), {runs} runs of {seconds} s")
    site.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
