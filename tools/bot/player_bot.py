#!/usr/bin/env python3
"""The player bot: plays Oatvale for a number of in-game days through the headless game's script
interface only (touches, state dumps, the save tool), and checks that nothing is lost.

It visits the farm every few hours of game time, lives through every battle, goes away between
visits (pause, clock forward, resume: the time away is credited) and once a game day quits the
game and starts it again later. It fails when the log shows an error, when a return finds a farm
other than the one it left, when resident memory grows by more than 10 % between day 2 and the
last day, or when the save grows past its bound. It writes the day-by-day figures as CSV and JSON.
The work folder keeps the data folder each process started from (farms/day-NN), so that the farms
of two days can be loaded again and profiled doing the same thing.

    player_bot.py --game build/app/oatvale --save-tool build/tools/oatvale-save --work DIR --days 30
"""
import argparse
import csv
import datetime
import json
import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from farm_player import FarmPlayer  # noqa: E402
from farm_view import FarmView, GENERATORS  # noqa: E402
from game_session import GameDied, GameSession  # noqa: E402

START = datetime.datetime(2026, 1, 1, 8, 0, 0)
SIZE = (1600, 800)
SAVE_LIMIT = 64 * 1024  # bytes; a full farm saves in a few kilobytes
MEMORY_TOLERANCE = 0.10


def parse_time(text):
    return datetime.datetime.strptime(text[:26], "%Y-%m-%dT%H:%M:%S.%f")


def format_time(t):
    return t.strftime("%Y-%m-%dT%H:%M:%S")


class Failures:
    def __init__(self):
        self.items = []

    def add(self, text):
        print("FAIL: " + text, flush=True)
        self.items.append(text)


def farm_picture(state):
    """What must come back after a return: buildings with their productions, progress, inventory."""
    buildings = {}
    for b in state["buildings"]:
        d = b["Draggable"]
        if d["Position"] is None:
            continue
        pos = tuple(round(c, 2) for c in d["Position"])
        states = [(s["Id"], s["Type"]) if s else None for s in (b["states"] or [])]
        buildings[d["Id"]] = {"Type": d["Type"], "Position": pos, "Level": d["Level"], "states": states,
                              "times": [s["TotalTime"] if s else None for s in (b["states"] or [])]}
    return {"buildings": buildings, "XP": state["player"]["XPAmount"], "Coins": state["player"]["CoinsAmount"],
            "inventory": {k: v for k, v in state["inventory"].items() if v}}


def save_picture(save):
    kinds = ["MainHouse", "Bed", "AppleTree", "PearTree", "ChickenFarm", "CowFarm", "PigFarm", "SheepFarm",
             "DairyFactory", "FeedGenerator", "Kitchen", "Mill", "DrinksFactory", "Turret"]
    items = ["Corn", "Potato", "Wheat", "Carrot", "Egg", "Milk", "Apple", "Pear", "CowFeed", "ChickenFeed", "ApplePie",
             "PearPie", "Bread", "AppleJuice", "PearJuice", "SourCream", "Butter", "Cheese", "Soup", "SoupWithSourCream"]
    buildings = {}
    for r in save["ObjectOnGridSaveData"] or []:
        d = r["Draggable"]
        p = d["Position"]
        states = [(s["Id"], items[s["Type"]]) if s else None for s in (r["ProducibleStates"] or [])]
        buildings[d["Id"]] = {"Type": kinds[d["Type"]], "Position": (round(p["x"], 2), round(p["y"], 2), round(p["z"], 2)),
                              "Level": d["Level"], "states": states}
    inventory = {i["Key"]: i["Value"] for i in save["Inventory"]["InventoryItemsSaveData"] if i["Value"]}
    return {"buildings": buildings, "XP": save["PlayerProgress"]["XPAmount"],
            "Coins": save["PlayerProgress"]["CoinsAmount"], "inventory": inventory}


def compare_farms(before, after, away, failures, where):
    """The farm after a return against the one left: equal, with the time away on every production."""
    for key in ("XP", "Coins", "inventory"):
        if before[key] != after[key]:
            failures.add("%s: %s was %s, came back as %s" % (where, key, before[key], after[key]))
    if set(before["buildings"]) != set(after["buildings"]):
        failures.add("%s: buildings %s left, %s came back" % (where, sorted(before["buildings"]),
                                                              sorted(after["buildings"])))
        return
    for bid, b in before["buildings"].items():
        a = after["buildings"][bid]
        for key in ("Type", "Position", "Level"):
            if b[key] != a[key]:
                failures.add("%s: building %s %s %s became %s" % (where, b["Type"], key, b[key], a[key]))
        if b["states"] != a["states"]:
            failures.add("%s: %s productions %s came back as %s" % (where, b["Type"], b["states"], a["states"]))
            continue
        if away is None or b["Type"] in GENERATORS or "times" not in a:
            continue
        for t0, t1 in zip(b["times"], a["times"]):
            if t0 is not None and abs(t1 - (t0 + away)) > 2.0:
                failures.add("%s: a %s production at %.1f s came back at %.1f s after %.0f s away" %
                             (where, b["Type"], t0, t1, away))


class Bot:
    def __init__(self, args):
        self.args = args
        self.failures = Failures()
        self.work = os.path.abspath(args.work)
        shutil.rmtree(self.work, ignore_errors=True)
        self.data = os.path.join(self.work, "data")
        self.logs = os.path.join(self.work, "logs")
        os.makedirs(self.data)
        os.makedirs(self.logs)
        self.stats = {}
        self.battles = []
        self.rows = []
        self.restarts = 0
        self.returns = 0
        self.error_lines = []
        self.save_sizes = []
        self.session = None
        self.player = None
        self.process_day = 1
        self.days_done = 0
        self.ad_day = 0

    # -- time ------------------------------------------------------------------------------------
    def now(self, view):
        return parse_time(view.state["now"])

    def day_of(self, t):
        return int((t - START).total_seconds() // 86400) + 1

    # -- processes -------------------------------------------------------------------------------
    def start(self, now):
        # Each process's starting farm is kept, so that two days can be profiled on the same start.
        shutil.copytree(self.data, os.path.join(self.work, "farms", "day-%02d" % self.day_of(now)), dirs_exist_ok=True)
        self.session = GameSession(self.args.game, self.data, format_time(now), self.args.dt, self.args.seed, SIZE,
                                   self.logs)
        self.player = FarmPlayer(self.session, self.stats)
        self.process_day = self.day_of(now)

    def stop(self):
        """Quits the game; checks its exit code, its log and its save. Answers the save's picture."""
        code = self.session.quit()
        if code != 0:
            self.failures.add("the game exited with %d (%s)" % (code, self.session.stderr_path))
        # Errors are echoed to stderr as well; the log counts them, stderr adds anything else.
        self.collect_errors([l for l in self.session.stderr_lines() if not l.startswith("[error]")], "stderr")
        log = os.path.join(self.data, "oatvale.log")
        if os.path.exists(log):
            with open(log, errors="replace") as f:
                self.collect_errors([line.rstrip("\n") for line in f if "[error]" in line], "oatvale.log")
        save = os.path.join(self.data, "saves", "oatvaleSave.oatvale")
        self.note_save_size()
        size = self.save_sizes[-1]
        out = subprocess.run([self.args.save_tool, "dump", save], capture_output=True, text=True)
        if out.returncode != 0:
            self.failures.add("the save does not load: " + out.stderr.strip())
            return None, None
        tree = json.loads(out.stdout)
        return tree, size

    def collect_errors(self, lines, where):
        for line in lines:
            if line.strip():
                self.error_lines.append("%s: %s" % (where, line))
                self.failures.add("error line in %s: %s" % (where, line))

    # -- a visit ---------------------------------------------------------------------------------
    def arrive(self):
        self.player.zoom_out()
        v = self.player.look()
        self.check_dump_errors(v)
        return v

    def check_dump_errors(self, v):
        seen = self.stats.setdefault("_errors_seen", 0)
        errors = v.state["errors"]
        for e in errors[seen:] if len(errors) >= seen else errors:
            print("error in the state dump at %s: %s" % (v.state["now"], e), flush=True)  # counted from the log
        self.stats["_errors_seen"] = len(errors)

    def visit(self):
        v = self.arrive()
        if v.battle["BattleInProgress"]:
            self.watch_battle()
        p = self.player
        p.play_round()
        v = p.look()
        ttb = v.battle["TimeTillBattle"]
        if 0 < ttb < 400:
            self.session.send("wait %.2f" % (ttb + 0.5))
            self.watch_battle()
            p.play_round()
        else:
            self.session.send("wait 130")
            v = p.look()
            if v.battle["BattleInProgress"]:
                self.watch_battle()
        day = self.day_of(self.now(p.look()))
        if day != self.ad_day:
            self.ad_day = day
            p.watch_ad_improvement()
        p.play_round(leaving=True)
        v = p.close_panels()
        self.check_dump_errors(v)
        self.sample_day(v)
        return v

    def watch_battle(self):
        p = self.player
        v = p.look()
        if not v.battle["BattleInProgress"]:
            return
        started = self.now(v)
        most_enemies, dead, house_dead, last, taps = 0, set(), False, v, 0
        while v.battle["BattleInProgress"]:
            last = v
            most_enemies = max(most_enemies, v.battle.get("waveSize", 0), v.battle["enemies"])
            for b in v.placed():
                if b.dead:
                    dead.add(b.id)
                    house_dead = house_dead or b.kind == "MainHouse"
            taps += self.tap_slime(v)
            v = p.look()
        result = v.battle.get("lastResult") or {}
        if result:
            won, destroyed = result["won"], result["buildingsDestroyed"]
        else:
            standing = [b for b in last.placed() if not b.dead]
            won = last.battle["timeLeft"] > 2.5 and bool(standing) and last.battle["enemies"] <= 1
            destroyed = len(dead)
        self.battles.append({"day": self.day_of(started), "level": last.level, "enemies": most_enemies,
                             "enemiesAtEnd": last.battle["enemies"], "turrets": last.count("Turret"),
                             "won": won, "destroyed": destroyed, "houseDestroyed": house_dead,
                             "secondsLeft": round(last.battle["timeLeft"], 1), "taps": taps,
                             "rewardCoins": result.get("coins", 0), "rewardXP": result.get("xp", 0),
                             "houseLost": sum(result.get("houseLost", {}).values())})
        print("battle %d on day %d at level %d: %d slimes, %s, %d buildings destroyed%s, %d taps" % (
            len(self.battles), self.day_of(started), last.level, most_enemies, "won" if won else "lost", destroyed,
            ", the house among them" if house_dead else "", taps), flush=True)
        # The result card, then the interstitial after it.
        if "BattleResultPanel(Clone)" in v.panels:
            p.tap((v.width / 2, v.height / 2))
        self.session.send("wait 3")

    def tap_slime(self, v):
        """A newcomer's part in the fight: a few taps a second on the slime nearest the house, or a
        short wait without tapping. Answers the taps made."""
        if not self.args.tap:
            self.session.send("wait 2")
            return 0
        slimes = v.slimes()
        if not slimes:
            self.session.send("wait 0.3")
            return 0
        house = next((b.screen for b in v.placed("MainHouse") if b.screen), (v.width / 2, v.height / 2))
        x, y = min(slimes, key=lambda s: (s[0] - house[0]) ** 2 + (s[1] - house[1]) ** 2)
        # Two taps on the same spot, 0.3 s apart (each tap takes two frames): about three a second.
        self.session.send("tap %d %d" % (x, y), "wait 0.2", "tap %d %d" % (x, y), "wait 0.2")
        return 2

    # -- going away ------------------------------------------------------------------------------
    def settle(self):
        """A last look before leaving, once no advertisement can still be on screen: the game
        ignores pauses while a rewarded one plays."""
        self.session.send("wait 6")
        return self.player.look()

    def go_away(self, v, seconds):
        """Pause, move the clock, resume: the scene loads again and credits the time away."""
        v = self.settle()
        before = farm_picture(v.state)
        ttb = v.battle["TimeTillBattle"]
        self.session.send("pause", "clock %.3f" % seconds, "resume")
        after_view = self.loaded()
        self.returns += 1
        self.note_save_size()
        after = farm_picture(after_view.state)
        compare_farms(before, after, seconds + self.args.dt, self.failures, "return %d" % self.returns)
        self.check_battle_timer(ttb, after_view, seconds)

    def note_save_size(self):
        size = os.path.getsize(os.path.join(self.data, "saves", "oatvaleSave.oatvale"))
        self.save_sizes.append(size)
        if size > SAVE_LIMIT:
            self.failures.add("the save is %d bytes, over %d" % (size, SAVE_LIMIT))

    def loaded(self):
        """The first look at a farm loaded anew: the scene rebuilds at the end of a frame and loads
        the save in the next one."""
        for _ in range(10):
            self.session.send("frames 1")
            v = self.player.look()
            if v.state["game"]["GameDataLoaded"] and v.state["buildings"]:
                return v
        self.failures.add("the farm did not load")
        return v

    def check_battle_timer(self, ttb, view, seconds):
        if view.battle["BattleInProgress"]:
            if ttb - seconds > 0:
                self.failures.add("a battle runs after a return with %.0f s still to go" % (ttb - seconds))
            return
        expected = ttb - seconds
        if abs(view.battle["TimeTillBattle"] - expected) > 1.0:
            self.failures.add("the battle countdown came back at %.1f, expected %.1f" %
                              (view.battle["TimeTillBattle"], expected))

    def restart(self, v, seconds):
        """Quit, and start the game again after the time away."""
        v = self.settle()
        before = farm_picture(v.state)
        ttb = v.battle["TimeTillBattle"]
        self.sample_day(v)
        tree, _ = self.stop()
        if tree is None:
            raise GameDied("no save to come back to")
        compare_farms(before, save_picture(tree), None, self.failures, "save %d" % (self.restarts + 1))
        back = parse_time(tree["TimeSaved"]) + datetime.timedelta(seconds=seconds)
        self.start(back)
        self.restarts += 1
        after_view = self.loaded()
        compare_farms(before, farm_picture(after_view.state), seconds + self.args.dt, self.failures,
                      "restart %d" % self.restarts)
        self.check_battle_timer(ttb, after_view, seconds)

    # -- the figures -----------------------------------------------------------------------------
    def sample_day(self, v):
        day = self.day_of(self.now(v))
        self.session.sample_memory()
        counts = v.state["grid"]["counts"]
        placed = v.placed()
        row = {
            "day": day,
            "level": v.level,
            "xp": v.state["player"]["XPAmount"],
            "coins": v.coins,
            "items": sum(v.inventory.values()),
            "buildings": sum(n for k, n in counts.items() if k != "MainHouse"),
            "beds": counts.get("Bed", 0),
            "trees": counts.get("AppleTree", 0) + counts.get("PearTree", 0),
            "farms": counts.get("ChickenFarm", 0) + counts.get("CowFarm", 0),
            "generators": sum(counts.get(k, 0) for k in GENERATORS),
            "turrets": counts.get("Turret", 0),
            "improvements": sum(b.level for b in placed),
            "battles": len(self.battles),
            "won": sum(1 for b in self.battles if b["won"]),
            "lost": sum(1 for b in self.battles if not b["won"]),
            "destroyed": sum(b["destroyed"] for b in self.battles),
            "houseDestroyed": sum(1 for b in self.battles if b["houseDestroyed"]),
            "salesCoins": self.stats.get("coins from sales", 0),
            "rssKB": self.session.last_rss_kb,
            "peakRssKB": self.session.peak_rss_kb,
            "saveBytes": self.save_sizes[-1] if self.save_sizes else 0,
        }
        if self.rows and self.rows[-1]["day"] == day:
            self.rows[-1] = row
        else:
            self.rows.append(row)

    def run(self):
        target_battles = 2 * self.args.days
        self.start(START)
        v = self.player.look()
        next_gap = 0
        while True:
            v = self.visit()
            now = self.now(v)
            elapsed_days = (now - START).total_seconds() / 86400
            if len(self.battles) >= target_battles and elapsed_days >= self.args.days:
                break
            ttb = v.battle["TimeTillBattle"]
            gap = self.args.gap_hours * 3600
            if ttb < gap + 300:
                next_gap += 1
                # Mostly back a minute before the battle; now and then after it began, which the
                # return starts at once.
                away = ttb + 900 if next_gap % 4 == 0 else max(0.0, ttb - 60)
            else:
                away = gap
            if self.day_of(now + datetime.timedelta(seconds=away)) != self.process_day:
                self.restart(v, away)
            elif away > 0:
                self.go_away(v, away)
        self.sample_day(v)
        tree, _ = self.stop()
        if tree is not None:
            compare_farms(farm_picture(v.state), save_picture(tree), None, self.failures, "last save")
        return self.report()

    def report(self):
        first = next((r for r in self.rows if r["day"] == 2), self.rows[0])
        last = self.rows[-1]
        growth = (last["peakRssKB"] - first["peakRssKB"]) / first["peakRssKB"] if first["peakRssKB"] else 0
        if abs(growth) > MEMORY_TOLERANCE:
            self.failures.add("peak resident memory went from %d kB on day %d to %d kB on day %d (%+.1f %%)" % (
                first["peakRssKB"], first["day"], last["peakRssKB"], last["day"], growth * 100))
        summary = {
            "days": last["day"], "battles": len(self.battles),
            "won": sum(1 for b in self.battles if b["won"]), "lost": sum(1 for b in self.battles if not b["won"]),
            "errorLines": len(self.error_lines), "restarts": self.restarts, "returns": self.returns,
            "memoryDay2KB": first["peakRssKB"], "memoryLastKB": last["peakRssKB"], "memoryGrowth": round(growth, 4),
            "saveBytesMax": max(self.save_sizes), "saveBytesLast": self.save_sizes[-1],
            "level": last["level"], "coins": last["coins"], "tapping": self.args.tap,
            "actions": {k: v for k, v in self.stats.items() if not k.startswith("_")},
            "failures": self.failures.items, "battleLog": self.battles,
        }
        out = self.args.out
        os.makedirs(out, exist_ok=True)
        with open(os.path.join(out, "balance.csv"), "w", newline="") as f:
            w = csv.DictWriter(f, fieldnames=list(self.rows[0].keys()))
            w.writeheader()
            w.writerows(self.rows)
        with open(os.path.join(out, "summary.json"), "w") as f:
            json.dump(summary, f, indent=1)
        print(json.dumps({k: v for k, v in summary.items() if k != "battleLog"}, indent=1))
        return 0 if not self.failures.items else 1


def main():
    a = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    a.add_argument("--game", required=True)
    a.add_argument("--save-tool", required=True)
    a.add_argument("--work", required=True, help="scratch folder (emptied first)")
    a.add_argument("--out", required=True, help="where balance.csv and summary.json go")
    a.add_argument("--days", type=int, default=30)
    a.add_argument("--gap-hours", type=float, default=3.0, help="game hours between visits")
    a.add_argument("--dt", type=float, default=0.05, help="game seconds per frame while the bot plays")
    a.add_argument("--seed", type=int, default=7)
    a.add_argument("--tap", action=argparse.BooleanOptionalAction, default=True,
                   help="tap the slimes in battles, as a newcomer would (--no-tap: only watch)")
    args = a.parse_args()
    started = time.time()
    bot = Bot(args)
    try:
        code = bot.run()
    except GameDied as e:
        bot.failures.add("the game died: %s" % e)
        code = 1
    print("%.0f s of real time" % (time.time() - started))
    return code


if __name__ == "__main__":
    sys.exit(main())
