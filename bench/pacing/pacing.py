#!/usr/bin/env python3
"""The pacing benchmark: the bot plays from a fresh folder (seeds 1-5, four game hours each) and
writes its timeline; this prints the time of each purchase (places, hires, offers and upgrades:
menu levels and second seats, the `upgrade` lines, also counted) and the longest stretch without
a new one in each hour, for the bot and for a slowed bot (a pause of 30 s after each errand walked
to its end, cash taken at once: it buys everything in about 1.5 times the bot's time, as a player
2.5 times slower does, since the customers' own timers cap the income). Then, on each bot's final
folder, half an hour with the player standing still against half an hour of the bot playing: what
a fully staffed room earns by itself.

  python3 bench/pacing/pacing.py [--build build] [--seeds 1-5] [--hours 4] [--pause 30]
                                 [--jobs 5] [--baseline] [--out DIR]

Headless frames are simulated, so a run takes minutes, not hours. Runs are pinned to cores 2-12
(taskset) and run --jobs at a time. --baseline plays the economy as it was before the paced prices,
the cashier and the courier (their old prices through --set, the new hires out of reach, suitcases
of a fixed amount), for a before-and-after comparison.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

START = "2026-03-02 09:00:00"
PLACES = ["mesa0", "mesa1", "mesa2", "mesa3", "mesa4", "churrasqueira", "italiana", "sushi", "sobremesa", "coffe",
          "pia0", "motoboy"]
ROOM2 = ["room2", "mesa5", "mesa6", "mesa7", "lamen", "milkshake"]  # keys missing until the room's sign shows
UPGRADES = [f"{food}_menu{level}" for food in ("hamburguer", "churrasqueira", "italiana", "sushi", "sobremesa", "coffe", "lamen", "milkshake")
            for level in (2, 3)] + ["mesa_seat2"] + [f"mesa{n}_seat2" for n in range(5)]
OUT_OF_REACH = 2_000_000_000
BASELINE = [
    "Places/mesa1.DesbloquearLugares._quantiaDeDinheiro=250",
    "Places/italiana.DesbloquearLugares._quantiaDeDinheiro=400",
    "Places/mesa2.DesbloquearLugares._quantiaDeDinheiro=700",
    "Places/coffe.DesbloquearLugares._quantiaDeDinheiro=2000",
    "Places/pia0.DesbloquearLugares._quantiaDeDinheiro=600",
    "Places/motoboy.DesbloquearLugares._quantiaDeDinheiro=1000",
    "MonetizationManager.OpenSuitcaseScript._secondsOfIncomeMax=0",
]


def game(build, *args):
    return ["taskset", "-c", "2-12", os.path.join(build, "restaurant"), *args]


def run(cmd):
    done = subprocess.run(cmd, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"pacing: {' '.join(cmd)} exited {done.returncode}: {done.stderr.strip().splitlines()[-1:]}")
    return done.stdout


def prefs(build, folder):
    values = {}
    for line in run(game(build, "prefs", "list", "--data-dir", folder)).splitlines():
        key, _, value = line.split("\t")
        values[key] = value
    return values


def office_hires(build):
    """The office's products in number order: (the agent, which is the stored key, its price)."""
    with open(os.path.join(build, "data", "scenes", "restaurant", "office.json")) as f:
        scene = json.load(f)
    office = next(o for o in scene["objects"] if o["name"] == "Office")
    script = next(c for c in office["components"] if c["type"] == "EscritorioScript")
    return [(h["agent"], price) for h, price in zip(script["_hires"], script["_precosNPC"])]


def baseline_prices(build):
    """The hires' prices of before the cashier: the later hires out of reach."""
    return [0, 900, 400, 1500] + [OUT_OF_REACH] * (len(office_hires(build)) - 4)


def balance(build, folder):
    return int(prefs(build, folder).get("Dinheiro", "0"))


def play(options, work, seed, pause):
    """One four-hour run: its timeline and what was left to buy."""
    folder = os.path.join(work, f"seed{seed}-pause{pause}")
    timeline = folder + ".tsv"
    baseline = BASELINE + [f"Office.EscritorioScript._precosNPC={baseline_prices(options.build)}"]
    sets = [a for s in (baseline if options.baseline else []) for a in ("--set", s)]
    run(game(options.build, "--headless", "--autoplay", "--seed", str(seed), "--seconds", str(options.hours * 3600),
             "--now", START, "--data-dir", folder, "--timeline", timeline, "--autoplay-pause", str(pause), *sets))
    events = []
    with open(timeline) as f:
        for line in f:
            seconds, kind, name, price = line.rstrip("\n").split("\t")
            events.append((float(seconds), kind, name, int(price)))
    stored = prefs(options.build, folder)
    left = [p for p in PLACES if stored.get(p, "0") != "0"]
    left += [u for u in UPGRADES + ROOM2 if stored.get(u) != "0"]  # a level's key is missing until its sign shows
    hires = office_hires(options.build)
    prices = baseline_prices(options.build) if options.baseline else [price for _, price in hires]
    left += [agent for (agent, _), price in zip(hires, prices) if price != OUT_OF_REACH and stored.get(agent, "0") != "1"]
    return {"seed": seed, "pause": pause, "folder": folder, "events": events, "left": left, "sets": sets}


def stretches(events, hours):
    """The longest stretch without a new purchase in each hour, in seconds."""
    times = [t for t, *_ in events]
    longest = []
    for hour in range(hours):
        start, end = hour * 3600, (hour + 1) * 3600
        marks = [start] + [t for t in times if start < t < end] + [end]
        # A stretch that began before the hour counts from its start.
        before = [t for t in times if t <= start]
        if before: marks[0] = before[-1]
        longest.append(max(b - a for a, b in zip(marks, marks[1:])))
    return longest


def longest_gap(events, until):
    """The longest wait between purchases up to `until` seconds, from the start."""
    marks = [0] + [t for t, *_ in events if t <= until]
    return max(b - a for a, b in zip(marks, marks[1:])) if len(marks) > 1 else until


def still_against_playing(options, result, work):
    """Coins earned in half an hour standing still, and playing, on copies of the final folder."""
    figures = {}
    closed_at = prefs(options.build, result["folder"]).get("AwayClosedAt", START)
    script = os.path.join(work, f"stand-still-{result['seed']}.script")  # one per run: they run at once
    with open(script, "w") as f:
        f.write("wait 1800\n")
    for mode in ("still", "playing"):
        folder = result["folder"] + "-" + mode
        shutil.copytree(result["folder"], folder)
        before = balance(options.build, folder)
        driver = ["--script", script] if mode == "still" else ["--autoplay", "--seconds", "1800"]
        out = run(game(options.build, "--headless", "--seed", str(result["seed"]), "--now", closed_at,
                       "--data-dir", folder, *driver, *result["sets"]))
        # The playing bot may spend on what is left to buy: count what it earned, not the balance.
        earned = re.search(r"^autoplay: earned (\d+)", out, re.M)
        figures[mode] = int(earned.group(1)) if earned else balance(options.build, folder) - before
    return figures


def minutes(seconds):
    return f"{int(seconds // 60)}:{int(seconds % 60):02d}"


def report(label, results, hours):
    print(f"== {label}")
    firsts, halves, gaps, per_hour = [], [], [], [[] for _ in range(hours)]
    for r in results:
        line = " ".join(f"{minutes(t)} {name}" for t, kind, name, price in r["events"])
        longest = stretches(r["events"], hours)
        for h, s in enumerate(longest): per_hour[h].append(s)
        halves.append(sum(1 for t, *_ in r["events"] if t <= 1800))
        gaps.append(longest_gap(r["events"], 1800))
        last = r["events"][-1][0] if r["events"] else 0
        firsts.append(last)
        upgrades = sum(1 for _, kind, *_ in r["events"] if kind == "upgrade")
        print(f"seed {r['seed']}: {line}")
        print(f"  longest stretch per hour: {' '.join(minutes(s) for s in longest)}; longest gap in the first half"
              f" hour {minutes(gaps[-1])}; last purchase {minutes(last)}; upgrades {upgrades}/{len(UPGRADES)};"
              f" left at {hours} h: {' '.join(r['left']) or 'nothing'}")
    print("median longest stretch per hour: " + " ".join(minutes(statistics.median(h)) for h in per_hour))
    print(f"median longest gap in the first half hour: {minutes(statistics.median(gaps))}; "
          f"median purchases in it: {statistics.median(halves)}; "
          f"median last purchase: {minutes(statistics.median(firsts))}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--seeds", default="1-5")
    parser.add_argument("--hours", type=int, default=4)
    parser.add_argument("--pause", type=float, default=30.0, help="the slowed bot's pause before each goal (s)")
    parser.add_argument("--jobs", type=int, default=5)
    parser.add_argument("--baseline", action="store_true")
    parser.add_argument("--out", help="keep the folders and timelines here")
    options = parser.parse_args()
    first, _, last = options.seeds.partition("-")
    seeds = list(range(int(first), int(last or first) + 1))
    work = options.out or tempfile.mkdtemp(prefix="pacing-")
    os.makedirs(work, exist_ok=True)
    if os.listdir(work): sys.exit(f"pacing: {work} is not empty; every run starts from a fresh folder")
    with ThreadPoolExecutor(options.jobs) as pool:
        runs = [(s, p) for p in (0, options.pause) for s in seeds]
        results = list(pool.map(lambda sp: play(options, work, *sp), runs))
        bot = [r for r in results if r["pause"] == 0]
        slowed = [r for r in results if r["pause"] != 0]
        earnings = list(pool.map(lambda r: still_against_playing(options, r, work), bot))
    report("bot", bot, options.hours)
    report(f"slowed bot (pause {options.pause} s)", slowed, options.hours)
    print("== a full room, half an hour: standing still / playing (coins)")
    for r, e in zip(bot, earnings):
        share = e["still"] / e["playing"] if e["playing"] else 0
        print(f"seed {r['seed']}: {e['still']} / {e['playing']} = {share:.0%}")
    shares = [e["still"] / e["playing"] for e in earnings if e["playing"]]
    if shares: print(f"median share: {statistics.median(shares):.0%}")
    if not options.out: shutil.rmtree(work)


if __name__ == "__main__":
    main()
