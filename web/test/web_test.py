"""The browser test of the web build: loads build-web/ in headless Chromium at a phone's size with
touch emulation, and checks that the page draws the farm, that a touch on the build button opens
the builder, that a bed can be bought and placed by touch, that the autosave puts it in IndexedDB
within seconds while the page stays in front, that the bed is there again after the page was
hidden (the save) and reloaded, and that a second tab of the game starts nothing. Prints the
figures it measured; exit 0 only when all pass.

  python3 web/test/web_test.py --site build-web --out build-web/test [--short]
"""

import argparse
import base64
import functools
import http.server
import json
import os
import re
import struct
import sys
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from cdp import Browser, CdpError  # noqa: E402
from serve_web import PrecompressedHandler  # noqa: E402

WIDTH, HEIGHT, RATIO = 390, 844, 3
# The canvas's drawing buffer holds at most this many pixels per CSS pixel.
MAX_BUFFER_RATIO = 2


def buffer_ratio(ratio):
    return min(ratio, MAX_BUFFER_RATIO)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def png_pixels(data):
    """(width, height, rows of RGBA bytes) of an 8-bit RGB or RGBA PNG, as Chromium writes them."""
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "the screenshot is not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            check(depth == 8 and colour in (2, 6), f"unexpected PNG format {depth}/{colour}")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        filt = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if filt == 1:
                line[i] = (line[i] + a) & 255
            elif filt == 2:
                line[i] = (line[i] + b) & 255
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def colour_census(data):
    """Distinct colours (4 bits a channel) over a grid of samples, and the largest one's share."""
    width, height, channels, rows = png_pixels(data)
    counts = {}
    for y in range(0, height, 6):
        row = rows[y]
        for x in range(0, width, 6):
            p = row[x * channels:x * channels + 3]
            key = (p[0] >> 4, p[1] >> 4, p[2] >> 4)
            counts[key] = counts.get(key, 0) + 1
    total = sum(counts.values())
    return len(counts), max(counts.values()) / total


class Site:
    """build-web/ on a loopback port, served from a thread of this process."""

    def __init__(self, folder):
        handler = functools.partial(Quiet, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        if self.server:  # the offline check closes it early
            self.server.shutdown()
            self.server.server_close()
            self.server = None


class Quiet(PrecompressedHandler):
    extra = {}  # path -> bytes served beside the folder (the harness script)

    def do_GET(self):
        body = self.extra.get(self.path.split("?")[0])
        if body is None:
            return super().do_GET()
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class Game:
    """The page and the game in it, seen through the console lines it prints."""

    def __init__(self, browser):
        self.b = browser

    def load(self, url, timeout=90):
        start = len(self.b.console)
        self.b.send("Page.navigate", url=url)
        _, line = self.b.wait_console(r"oatvale-first-frame (\d+) ms", timeout, start)
        return int(re.search(r"(\d+) ms", line).group(1))

    def reload(self, timeout=90):
        start = len(self.b.console)
        self.b.send("Page.reload", ignoreCache=False)
        _, line = self.b.wait_console(r"oatvale-first-frame (\d+) ms", timeout, start)
        return int(re.search(r"(\d+) ms", line).group(1))

    def dump(self):
        start = len(self.b.console)
        self.b.evaluate("Module._oatvale_dump_state()")
        _, line = self.b.wait_console(r"^oatvale-dump \S+ ", 20, start)
        dump = json.loads(line.split(" ", 2)[2])
        # Canvas pixels per CSS pixel, to read screen points as the page's touches give them.
        dump["css_ratio"] = dump["screen"][0] / self.b.evaluate("Module.canvas.getBoundingClientRect().width")
        return dump

    def drawn(self):
        """The game's frames so far, and how many of them were drawn."""
        count = self.b.evaluate("Module.oatvaleFrameCount || null")
        check(count is not None, "the page counts no frames")
        return count["frames"], count["draws"]

    def frames(self, seconds):
        self.b.pump(seconds)

    @staticmethod
    def point(dump, path):
        """The screen point of the first active object at `path` (or of that name), in CSS pixels."""
        for o in dump["objects"]:
            if o["active"] and (o["path"] == path or ("/" not in path and o["name"] == path)) and o["screen"]:
                return o["screen"][0] / dump["css_ratio"], o["screen"][1] / dump["css_ratio"]
        raise Failure(f"no active object {path} on the screen")

    def touch(self, x, y, hold=0.15):
        """One finger down and up, as the browser's touch events."""
        self.b.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 1}])
        self.frames(hold)
        self.b.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        self.frames(0.6)

    def drag(self, x1, y1, x2, y2, steps=12):
        self.b.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x1, "y": y1, "id": 1}])
        for i in range(1, steps + 1):
            f = i / steps
            self.frames(0.03)
            self.b.send("Input.dispatchTouchEvent", type="touchMove",
                        touchPoints=[{"x": x1 + (x2 - x1) * f, "y": y1 + (y2 - y1) * f, "id": 1}])
        self.frames(0.1)
        self.b.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        self.frames(0.6)

    def pinch(self, centre, start_gap, end_gap, steps=12):
        """Two fingers on a horizontal line through `centre`, from start_gap apart to end_gap apart."""
        cx, cy = centre

        def points(gap):
            return [{"x": cx - gap / 2, "y": cy, "id": 1}, {"x": cx + gap / 2, "y": cy, "id": 2}]

        self.b.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=points(start_gap))
        for i in range(1, steps + 1):
            self.frames(0.03)
            self.b.send("Input.dispatchTouchEvent", type="touchMove",
                        touchPoints=points(start_gap + (end_gap - start_gap) * i / steps))
        self.frames(0.1)
        self.b.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        self.frames(0.6)

    def tap_object(self, path):
        dump = self.dump()
        x, y = self.point(dump, path)
        self.touch(x, y)

    def set_hidden(self, hidden):
        """The page going to the background and back: another tab in front hides it, as on a phone
        (its frames stop, and the browser sends the visibility events)."""
        if hidden:
            self.cover = self.b.send("Target.createTarget", url="about:blank")["targetId"]
            self.b.send("Target.activateTarget", targetId=self.cover)
        else:
            self.b.send("Target.closeTarget", targetId=self.cover)
            self.b.send("Target.activateTarget", targetId=self.b.target_id)
        self.frames(0.3)
        state = self.b.evaluate("document.visibilityState")
        check(state == ("hidden" if hidden else "visible"), f"the page is {state}")

    def storage_writes(self):
        return self.b.evaluate("Module.oatvaleStorage.busy ? -1 : Module.oatvaleStorage.writes")

    def wait_storage_written(self, before, timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline:
            writes = self.storage_writes()
            if writes is not None and writes > before:
                return writes
            self.frames(0.2)
        raise Failure("the save was not written to the browser storage")

    def stored_save(self):
        """The save file as IndexedDB holds it (what a page killed now would load), or None."""
        stored = self.b.evaluate("""new Promise((done, fail) => {
            const open = indexedDB.open("/data");
            open.onerror = () => fail(String(open.error));
            open.onsuccess = () => {
                const db = open.result;
                const get = db.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA")
                              .get("/data/saves/oatvaleSave.oatvale");
                get.onerror = () => { db.close(); fail(String(get.error)); };
                get.onsuccess = () => {
                    db.close();
                    if (!get.result) return done(null);
                    // Kept as an Int8Array: read as bytes for btoa.
                    const c = get.result.contents;
                    const bytes = new Uint8Array(c.buffer, c.byteOffset, c.length);
                    done(btoa(Array.from(bytes, b => String.fromCharCode(b)).join("")));
                };
            };
        })""")
        return base64.b64decode(stored) if stored else None

    def frame_times(self):
        """The game's own time per frame, and the page's real frame interval over 60 frames."""
        interval = self.b.evaluate("""new Promise(done => {
            const times = [];
            const step = t => { times.push(t); if (times.length < 62) requestAnimationFrame(step);
                                else done((times[61] - times[1]) / 60); };
            requestAnimationFrame(step);
        })""")
        # Published every 60 frames: the 60 just measured have passed.
        own = self.b.evaluate("Module.oatvaleFrameTimes || null")
        return own, interval


def second_tab(b, game, site, query, message):
    """A second page of the site in the same browser says the game is open elsewhere and starts
    nothing; the first, brought back to the front, plays on."""
    b.send("Runtime.evaluate", userGesture=True, returnByValue=True,
           expression="window.oatvaleSecond = window.open(%s, '_blank'), 1" % json.dumps(site.url + "index.html" + query))
    shown, deadline = None, time.time() + 60
    while time.time() < deadline and shown is None:
        game.frames(0.2)
        shown = b.evaluate("(function () { var w = window.oatvaleSecond, s = w && w.document.getElementById('status');"
                           " return s && s.dataset.problem ? s.textContent : null; })()")
    check(shown == message, f"the second tab shows {shown!r}")
    started = b.evaluate("window.oatvaleSecond.Module.oatvaleStorage.loaded ||"
                         " window.oatvaleSecond.Module.oatvaleFirstFrameMs !== undefined")
    check(started is False, "the second tab read the farm or started the game")
    b.evaluate("window.oatvaleSecond.close(), 1")
    b.send("Target.activateTarget", targetId=b.target_id)
    game.frames(1)
    check(b.evaluate("document.visibilityState") == "visible", "the first tab did not come back to the front")


def obj(dump, path):
    for o in dump["objects"]:
        if o["path"] == path:
            return o
    raise Failure(f"no object {path}")


def spread(dump):
    """Screen distance between the main house and the middle of the ground: grows when the view zooms in."""
    a, c = obj(dump, "GridManager/MainHouse")["screen"], obj(dump, "Terrain")["screen"]
    check(a is not None and c is not None, "the house or the grid is off the screen")
    return ((a[0] - c[0]) ** 2 + (a[1] - c[1]) ** 2) ** 0.5


def beds(dump):
    return [b for b in dump["buildings"] if b["Draggable"]["Type"] == "Bed"]


def placed_beds(dump):
    return [b for b in beds(dump) if b["Draggable"]["Position"] is not None]


def leave_and_clear(b, site):
    """No farm stored: the page is left first, since leaving it saves."""
    b.send("Page.navigate", url="about:blank")
    b.pump(1)
    b.send("Storage.clearDataForOrigin", origin=site.url.rstrip("/"), storageTypes="indexeddb,local_storage")


# Pans to free ground, opens the builder and places a bed (a 1280x720 screen, as the desktop tests).
HARNESS_SCRIPT = """frames 3
drag 900 500 600 250 0.5
wait 2
tap-object Canvas/BuildButton
frames 2
tap-object Bed
frames 2
dump offered.json
tap-object Canvas/ConfirmButton
frames 3
screenshot placed.png
"""
HARNESS_NOW = "2026-01-01T10:00:00"


def full_farm_save(save_tool, folder, saved_at):
    """A farm at level 46 with two or three of every building around the house, saved at the game's
    `saved_at` (so no battle is due), packed by the desktop's oatvale-save into the game's own save
    encoding."""
    kinds = [1, 2, 3, 4, 5, 8, 9, 10, 12, 13]
    rotation = {"x": 0, "y": 0, "z": 0, "w": 1}

    def building(n, kind, x, z, level):
        return {"Draggable": {"Id": f"00000000-0000-4000-8000-{n:012d}", "Type": kind,
                              "Position": {"x": x, "y": 0, "z": z}, "Rotation": rotation, "Level": level},
                "ProducibleStates": []}

    objects = [building(0, 0, 15, 15, 0)]
    for x in range(3, 28, 5):
        for z in range(3, 28, 5):
            if abs(x - 15) >= 5 or abs(z - 15) >= 5:
                kind = kinds[len(objects) % len(kinds)]
                # Turrets are not improved: a level above 0 would be mended by the load.
                objects.append(building(len(objects), kind, x, z, 0 if kind == 13 else 2))
    tree = {"ObjectOnGridSaveData": objects, "PlayerProgress": {"XPAmount": 100000, "CoinsAmount": 50000},
            "Inventory": {"InventoryItemsSaveData": [{"Key": "Corn", "Value": 20}]},
            "TimeTillBattle": 43200.0, "TimeSaved": saved_at}
    import subprocess
    source, packed = os.path.join(folder, "full-farm.json"), os.path.join(folder, "full-farm.oatvale")
    with open(source, "w") as f:
        json.dump(tree, f)
    r = subprocess.run([os.path.abspath(save_tool), "pack", source, packed], capture_output=True, text=True, timeout=60)
    check(r.returncode == 0, f"oatvale-save pack failed: {r.stderr}")
    with open(packed, "rb") as f:
        return f.read(), len(objects)


def measure(game, figures, name):
    own, interval = game.frame_times()
    check(own is not None, "the frame loop publishes no frames")
    figures[name + "_frame_ms"] = own["meanMs"]
    figures[name + "_frame_worst_ms"] = own["worstMs"]
    figures[name + "_frame_interval_ms"] = interval


def landscape(b, game, figures, out, name):
    """The phone turned: the canvas follows in device pixels."""
    b.send("Emulation.setDeviceMetricsOverride", width=HEIGHT, height=WIDTH, deviceScaleFactor=RATIO, mobile=True)
    game.frames(1.5)
    turned = game.dump()
    check(turned["screen"] == [HEIGHT * buffer_ratio(RATIO), WIDTH * buffer_ratio(RATIO)],
          f"the canvas did not turn: {turned['screen']}")
    b.screenshot(os.path.join(out, f"{name.replace('_', '-')}-844x390@3.png"))
    measure(game, figures, name + "_landscape")
    b.send("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=RATIO, mobile=True)
    game.frames(1)


def house_css(dump):
    """The main house's screen point in CSS pixels."""
    for o in dump["objects"]:
        if o["name"] == "MainHouse" and o["screen"]:
            return o["screen"][0] / dump["css_ratio"], o["screen"][1] / dump["css_ratio"]
    raise Failure("the main house is not on the screen")


def at_pixel_ratio(b, game, ratio, width=WIDTH, height=HEIGHT):
    """The device's pixel ratio switched after load: the canvas follows, under the cap."""
    b.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio, mobile=True)
    game.frames(0.8)
    dump = game.dump()
    want = [round(width * buffer_ratio(ratio)), round(height * buffer_ratio(ratio))]
    check(dump["screen"] == want, f"at {ratio}x the canvas is {dump['screen']}, not {want}")
    return dump


def ground_follows_finger(b, game, figures, out, ratio, width=WIDTH, height=HEIGHT):
    """A finger held down drags the farm by exactly as far as it moves, in CSS pixels."""
    hx, hy = house_css(game.dump())
    # Beside the house, on the ground, so the touch pans rather than opens it.
    x, y = hx + 25, hy + 35
    b.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 1}])
    for i in range(1, 11):
        game.frames(0.03)
        b.send("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{"x": x + 6 * i, "y": y - 10 * i, "id": 1}])
    game.frames(0.1)
    held = game.dump()
    b.screenshot(os.path.join(out, f"dragged-{width}x{height}@{ratio}.png"))
    b.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    game.frames(0.6)
    mx, my = house_css(held)
    figures[f"drag_60_-100_at_{width}x{height}_{ratio}x_moved"] = [round(mx - hx, 1), round(my - hy, 1)]
    check(abs(mx - hx - 60) <= 3 and abs(my - hy + 100) <= 3,
          f"a drag of (+60, -100) CSS px at {width}x{height} {ratio}x moved the house by ({mx - hx:.1f}, {my - hy:.1f})")
    # The drag took the house up the screen; a drag back brings it near the middle again.
    game.drag(x + 60, y - 100, x, y)


def pinch_keeps_the_house(b, game, figures, ratio):
    """Two fingers spread around the house: it stays between them."""
    hx, hy = house_css(game.dump())
    gap = 80
    points = lambda g: [{"x": hx - g / 2, "y": hy, "id": 1}, {"x": hx + g / 2, "y": hy, "id": 2}]
    b.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=points(gap))
    for i in range(1, 11):
        game.frames(0.03)
        b.send("Input.dispatchTouchEvent", type="touchMove", touchPoints=points(gap + 4 * i))
    game.frames(0.1)
    held = game.dump()
    b.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    game.frames(0.6)
    mx, my = house_css(held)
    off = ((mx - hx) ** 2 + (my - hy) ** 2) ** 0.5
    figures[f"pinch_80_120_at_{ratio}x_house_off_px"] = round(off, 1)
    check(off <= 10, f"a pinch around the house at {ratio}x left it {off:.1f} CSS px from the fingers' midpoint")


def still_farm_draws_nothing(b, game, figures):
    """Nothing moves, nothing is touched: the game runs its frames but draws none; a pan draws."""
    # The newcomer's guide pulses its pointer while it waits for the player (drawn, as any
    # animation is); skipped, the farm is still.
    skip = "Canvas/GuideLine/SkipButton"
    if any(o["active"] and o["path"] == skip for o in game.dump()["objects"]):
        frames, draws = game.drawn()
        game.frames(1)
        frames2, draws2 = game.drawn()
        figures["guide_pulse_draws_per_s"] = draws2 - draws
        game.tap_object(skip)
    game.frames(3)  # the last glide and fades end
    frames, draws = game.drawn()
    game.frames(10)
    frames2, draws2 = game.drawn()
    figures["still_frames_per_s"] = round((frames2 - frames) / 10, 1)
    figures["still_draws_per_s"] = round((draws2 - draws) / 10, 2)
    check(frames2 - frames > 100, f"the game ran {frames2 - frames} frames in ten seconds")
    check(draws2 == draws, f"a still farm drew {draws2 - draws} frames in ten seconds")
    # A slow pan across the screen: every frame of it shows the ground elsewhere.
    b.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": 100, "y": 600, "id": 1}])
    start = time.time()
    frames, draws = game.drawn()
    for i in range(1, 41):
        game.frames(0.05)
        b.send("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{"x": 100 + 4 * i, "y": 600 - 6 * i, "id": 1}])
    frames2, draws2 = game.drawn()
    seconds = time.time() - start
    b.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    figures["pan_frames_per_s"] = round((frames2 - frames) / seconds, 1)
    figures["pan_draws_per_s"] = round((draws2 - draws) / seconds, 1)
    figures["pan_draws_for_40_moves"] = draws2 - draws
    check(draws2 - draws >= 20, f"a two-second pan drew {draws2 - draws} frames")
    # The glide after the finger lifts moves the view each frame until it stops.
    frames, draws = game.drawn()
    game.frames(0.25)
    frames2, draws2 = game.drawn()
    figures["after_lift_quarter_second_drawn"] = f"{draws2 - draws} of {frames2 - frames}"
    game.frames(3)


def comparable(dump):
    """What a harness run must agree on in both builds (identifiers are fresh in every run)."""
    return {
        "frame": dump["frame"], "now": dump["now"], "player": dump["player"], "inventory": dump["inventory"],
        "grid": {k: dump["grid"][k] for k in ("occupiedCells", "counts")},
        "buildings": [{"Type": b["Draggable"]["Type"], "Position": b["Draggable"]["Position"]} for b in dump["buildings"]],
        "battle": dump["battle"]["TimeTillBattle"], "panels": dump["panels"],
    }


def harness_in_page(b, site, out, headless_game):
    """index.html?script=URL&dump=1 runs a harness script in the page; its dump matches the headless game's."""
    script = os.path.join(out, "harness.txt")
    with open(script, "w") as f:
        f.write(HARNESS_SCRIPT)
    Quiet.extra["/harness.txt"] = HARNESS_SCRIPT.encode()
    leave_and_clear(b, site)
    b.send("Emulation.setDeviceMetricsOverride", width=1280, height=720, deviceScaleFactor=1, mobile=False)
    start = len(b.console)
    b.send("Page.navigate", url=site.url + "index.html?script=harness.txt&dump=1&now=" + HARNESS_NOW)
    _, end = b.wait_console(r"^oatvale-script-end ", 120, start)
    check(end.endswith(" 0"), f"the script ended with {end}")
    _, line = b.wait_console(r"^oatvale-dump /tmp/state\.json ", 10, start)
    web = json.loads(line.split(" ", 2)[2])
    check(web["screen"] == [1280, 720], f"the script's canvas is {web['screen']}")
    # The script's own dump and screenshot commands print to the console too.
    _, line = b.wait_console(r"^oatvale-dump offered\.json ", 1, start)
    check(json.loads(line.split(" ", 2)[2])["grid"]["dragging"] is not None, "the script's dump shows no bed offered")
    _, line = b.wait_console(r"^oatvale-screenshot placed\.png data:image/png;base64,", 1, start)
    picture = base64.b64decode(line.split(",", 1)[1])
    with open(os.path.join(out, "script-placed-1280x720.png"), "wb") as f:
        f.write(picture)
    colours, largest = colour_census(picture)
    check(colours >= 24 and largest < 0.8, f"the script's screenshot is not the farm ({colours} colours)")
    check(len(placed_beds(web)) == 1, f"the script placed no bed in the page: {web['buildings']}")
    if not headless_game:
        print("web-test: no headless game built; the page's script run is not compared")
        return
    import subprocess
    import tempfile
    with tempfile.TemporaryDirectory() as data:
        dump_path = os.path.join(data, "dump.json")
        r = subprocess.run([os.path.abspath(headless_game), "--headless", "--data-dir", data, "--now", HARNESS_NOW,
                            "--script", os.path.abspath(script), "--dump-state", dump_path],
                           capture_output=True, text=True, timeout=120, cwd=data)
        check(r.returncode == 0, f"the headless game failed: {r.stderr}")
        with open(dump_path) as f:
            desktop = json.load(f)
    a, d = comparable(web), comparable(desktop)
    for key in a:
        check(a[key] == d[key], f"the page and the headless game differ in {key}: {a[key]} / {d[key]}")
    print("web-test: the harness script gives the same farm in the page and headless")


def fresh_phone_page(b, game, site, query=""):
    """The game at a phone's size on a farm of its own: nothing stored before."""
    leave_and_clear(b, site)
    b.send("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=RATIO, mobile=True)
    game.load(site.url + "index.html" + query, timeout=45)
    game.frames(1)


def no_save_notice(game, timeout=5):
    """The line saying nothing is kept, once the game shows it (None when it does not)."""
    deadline = time.time() + timeout
    while True:
        for o in game.dump()["objects"]:
            if o["active"] and o["path"].startswith("Canvas/NoSaveNotice") and o.get("text"):
                return o["text"]
        if time.time() > deadline:
            return None
        game.frames(0.5)


def reload_right_after_purchase(b, game, site):
    """A bed bought and the page reloaded at once, hidden never: the bed is there."""
    fresh_phone_page(b, game, site)
    game.tap_object("Canvas/BuildButton")
    game.tap_object("Bed")
    game.tap_object("Canvas/ConfirmButton")
    bought = game.dump()
    check(len(placed_beds(bought)) == 1, f"no bed was placed: {bought['buildings']}")
    game.reload()
    game.frames(1)
    again = game.dump()
    check([x["Draggable"]["Id"] for x in placed_beds(again)] == [x["Draggable"]["Id"] for x in placed_beds(bought)],
          f"a reload right after a purchase lost the bed: {again['buildings']}")
    check(again["player"]["CoinsAmount"] == bought["player"]["CoinsAmount"], "a reload right after a purchase changed the coins")
    check(no_save_notice(game, 0) is None, "the notice shows with working storage")


def without_indexeddb(b, game, site, out, query, message):
    """A browser without IndexedDB: the farm draws and a line says that nothing is kept."""
    script = b.send("Page.addScriptToEvaluateOnNewDocument", source="delete window.indexedDB;"
                    " Object.defineProperty(window, 'indexedDB', {value: undefined, configurable: true});")["identifier"]
    try:
        fresh_phone_page(b, game, site, query)
        game.frames(1)
        shown = no_save_notice(game)
        shot = b.screenshot(os.path.join(out, f"no-indexeddb{query.replace('?', '-').replace('=', '-')}-390x844@3.png"))
        colours, largest = colour_census(shot)
        check(colours >= 24 and largest < 0.8, f"without IndexedDB the farm is not drawn ({colours} colours)")
        check(game.dump()["game"]["GameDataLoaded"], "without IndexedDB the game did not load")
        check(shown == message, f"without IndexedDB the page says {shown!r}")
    finally:
        b.send("Page.removeScriptToEvaluateOnNewDocument", identifier=script)


def broken_sync(b, game, site, answer):
    """The first write to IndexedDB never answers or fails: the line shows, and the write asked
    for behind it still reaches IndexedDB."""
    fresh_phone_page(b, game, site)
    before = game.storage_writes()
    b.evaluate("""(function () {
        var fs = Module.FS, real = fs.syncfs, left = 1;
        fs.syncfs = function (populate, done) {
            if (populate || left-- <= 0) return real.apply(fs, arguments);
            %s
        };
        Module.oatvaleSyncStorage();
        Module.oatvaleSyncStorage();
        return 1;
    })()""" % answer)
    deadline = time.time() + 20
    while time.time() < deadline and not b.evaluate("Module.oatvaleStorage.problem"):
        game.frames(0.5)
    check(b.evaluate("Module.oatvaleStorage.problem"), f"a write that {answer!r} was not reported")
    check(no_save_notice(game) == "Progress cannot be saved in this browser", "a broken write shows no line")
    game.wait_storage_written(max(before, 0))


BUILD_FILES = ("index.html", "oatvale.js", "oatvale.wasm", "oatvale.data")


def first_visit_compressed(b, folder, start, figures):
    """The first visit's build files came compressed: the bytes on the wire are well under the files'."""
    urls, wire = {}, {}
    for e in b.events[start:]:
        if e.get("method") == "Network.responseReceived":
            name = e["params"]["response"]["url"].split("?")[0].rsplit("/", 1)[-1] or "index.html"
            if name in BUILD_FILES:
                urls[e["params"]["requestId"]] = name
        elif e.get("method") == "Network.loadingFinished" and e["params"]["requestId"] in urls:
            wire[urls[e["params"]["requestId"]]] = e["params"]["encodedDataLength"]
    check(set(wire) == set(BUILD_FILES), f"the first visit fetched only {sorted(wire)}")
    raw = sum(os.path.getsize(os.path.join(folder, f)) for f in BUILD_FILES)
    sent = sum(wire.values())
    figures["first_visit_transfer_bytes"], figures["build_files_bytes"] = sent, raw
    check(sent < raw * 0.6, f"the first visit moved {sent} bytes of {raw}: not compressed")


def installable(b):
    """Chrome finds the page installable: the manifest, its icons and the service worker."""
    ready = b.evaluate("Promise.race([navigator.serviceWorker.ready.then(() => true),"
                       " new Promise(done => setTimeout(() => done(false), 20000))])")
    check(ready, "no service worker took the page")
    errors = b.send("Page.getInstallabilityErrors").get("installabilityErrors", [])
    check(not errors, "not installable: " + ", ".join(e.get("errorId", "?") for e in errors))


def offline_start(b, game, site, out):
    """With the server gone and the network off, the page starts the game from the worker's cache."""
    cached = b.evaluate("""caches.keys().then(names => Promise.all(names.map(n => caches.open(n)
        .then(c => c.keys())))).then(lists => [].concat(...lists).map(r => new URL(r.url).pathname.slice(1)))""")
    check(all(f in cached for f in BUILD_FILES), f"the worker cached only {cached}")
    site.close()
    # Only the worker's cache may hold the build now, not the browser's HTTP cache.
    b.send("Network.clearBrowserCache")
    b.send("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1, uploadThroughput=-1)
    try:
        b.send("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=RATIO, mobile=True)
        start = len(b.events)
        game.load(site.url + "index.html")
        game.frames(2)
        served = {e["params"]["response"]["url"].rsplit("/", 1)[-1]: e["params"]["response"].get("fromServiceWorker")
                  for e in b.events[start:] if e.get("method") == "Network.responseReceived"}
        check(all(served.get(f) for f in BUILD_FILES), f"offline, not all the build came from the worker: {served}")
        shot = b.screenshot(os.path.join(out, "offline-390x844@3.png"))
        colours, largest = colour_census(shot)
        check(colours >= 24 and largest < 0.8, f"offline, the page drew no farm ({colours} colours)")
    finally:
        b.send("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1, uploadThroughput=-1)


def loading_screen(site, args):
    """A fresh browser on a 1.6 Mbit/s link shows the loading bar growing; a download that fails says
    so, in the browser's language."""
    b = Browser(chromium=args.chromium)
    try:
        b.send("Page.enable")
        b.send("Network.enable")
        # Every load goes to the network here, none to the worker's cache.
        b.send("Network.setBypassServiceWorker", bypass=True)
        b.send("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=RATIO, mobile=True)
        b.send("Network.emulateNetworkConditions", offline=False, latency=40, downloadThroughput=200000,
               uploadThroughput=100000)
        b.send("Page.navigate", url=site.url + "index.html")
        shares, deadline = [], time.time() + 30
        while time.time() < deadline and len(shares) < 2:
            b.pump(0.5)
            share = b.evaluate("parseFloat(document.getElementById('loading-fill').style.width) || 0")
            if share and share < 100 and (not shares or share > shares[-1] + 2):
                shares.append(share)
        check(len(shares) == 2, f"the loading bar did not grow: {shares}")
        b.screenshot(os.path.join(args.out, "loading-390x844@3.png"))
        b.send("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1, uploadThroughput=-1)
        b.send("Network.setBlockedURLs", urls=["*oatvale.wasm*"])
        for query, words in (("", "could not be downloaded"), ("?lang=ru", "Не удалось загрузить")):
            b.send("Page.navigate", url=site.url + "index.html" + query)
            shown, deadline = "", time.time() + 20
            while time.time() < deadline and words not in shown:
                b.pump(0.3)
                shown = b.evaluate("document.getElementById('loading-text').textContent") or ""
            check(words in shown, f"a failed download shows {shown!r}")
        b.screenshot(os.path.join(args.out, "download-failed-390x844@3.png"))
    finally:
        b.close()


def run(args):
    os.makedirs(args.out, exist_ok=True)
    figures = {}
    site = Site(args.site)
    browser = Browser(chromium=args.chromium)
    try:
        b = browser
        b.send("Runtime.enable")
        b.send("Page.enable")
        b.send("Log.enable")
        b.send("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=RATIO, mobile=True)
        b.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        b.send("Network.enable")
        game = Game(b)

        # The page loads and draws the farm.
        first_visit = len(b.events)
        figures["first_frame_ms"] = game.load(site.url + "index.html")
        first_visit_compressed(b, args.site, first_visit, figures)
        installable(b)
        game.frames(2)
        shot = b.screenshot(os.path.join(args.out, "farm-390x844@3.png"))
        colours, largest = colour_census(shot)
        print(f"web-test: the farm drawn: {colours} colours, the largest {largest:.0%} of the screen")
        check(colours >= 24 and largest < 0.8, f"the screenshot is not the farm ({colours} colours, {largest:.0%})")
        start = game.dump()
        check(start["game"]["GameDataLoaded"], "the game did not load its data")
        check(start["screen"] == [WIDTH * buffer_ratio(RATIO), HEIGHT * buffer_ratio(RATIO)],
              f"the canvas is not {buffer_ratio(RATIO)} pixels per CSS pixel: {start['screen']}")
        check(not start["errors"], f"errors at start: {start['errors']}")
        coins = start["player"]["CoinsAmount"]
        measure(game, figures, "start")

        # A touch on the build button opens the builder.
        game.tap_object("Canvas/BuildButton")
        opened = game.dump()
        check(any("BuilderPanel" in p for p in opened["panels"]), f"the builder did not open: {opened['panels']}")
        b.screenshot(os.path.join(args.out, "builder-390x844@3.png"))

        # The bed card offers a bed under the middle of the screen; confirming places and pays it.
        game.tap_object("Bed")
        offered = game.dump()
        check(offered["grid"]["dragging"] is not None, "the bed card offered no bed")
        game.tap_object("Canvas/ConfirmButton")
        bought = game.dump()
        b.screenshot(os.path.join(args.out, "bed-placed-390x844@3.png"))
        check(len(placed_beds(bought)) == 1, f"no bed was placed: {bought['buildings']}")
        check(bought["grid"]["counts"].get("Bed") == 1, f"the grid counts {bought['grid']['counts']}")
        check(bought["player"]["CoinsAmount"] < coins, "the bed was not paid for")
        # The next bed the builder offers is put away.
        if bought["grid"]["dragging"] is not None:
            game.tap_object("Canvas/CancelButton")
        bed = placed_beds(game.dump())[0]["Draggable"]

        # The page stays in front: within seconds the autosave is in IndexedDB, so a page the
        # phone kills now comes back with the bed.
        game.frames(10)
        memory = bytes(b.evaluate("Array.from(Module.FS.readFile('/data/saves/oatvaleSave.oatvale'))") or [])
        stored = game.stored_save()
        check(stored is not None and stored == memory, "the autosave did not reach the browser storage")
        if args.save_tool:
            import subprocess
            path = os.path.join(args.out, "autosaved.oatvale")
            with open(path, "wb") as f:
                f.write(stored)
            r = subprocess.run([os.path.abspath(args.save_tool), "dump", path], capture_output=True, text=True, timeout=60)
            check(r.returncode == 0, f"the stored autosave does not load: {r.stderr}")
            saved = json.loads(r.stdout)
            check(any(o["Draggable"]["Id"] == bed["Id"] for o in saved["ObjectOnGridSaveData"]),
                  "the stored autosave has no bed")
            check(saved["PlayerProgress"]["CoinsAmount"] == bought["player"]["CoinsAmount"],
                  "the stored autosave has other coins")

        # Hidden, the page saves into IndexedDB; reloaded, the farm has the bed again.
        before = game.storage_writes()
        game.set_hidden(True)
        game.wait_storage_written(max(before, 0))
        game.set_hidden(False)
        game.frames(1)
        resumed = game.dump()
        check(resumed["frame"] > 0 and len(placed_beds(resumed)) == 1, "the game did not come back with its bed")
        figures["reload_first_frame_ms"] = game.reload()
        game.frames(1)
        again = game.dump()
        found = placed_beds(again)
        check(len(found) == 1 and found[0]["Draggable"]["Id"] == bed["Id"], f"the reloaded farm lost the bed: {again['buildings']}")
        check(found[0]["Draggable"]["Position"] == bed["Position"], "the reloaded bed moved")
        check(again["player"]["CoinsAmount"] == bought["player"]["CoinsAmount"], "the reloaded coins differ")
        b.screenshot(os.path.join(args.out, "reloaded-390x844@3.png"))

        # Opened in a second tab as well, the game stays in the first one, with its farm.
        second_tab(b, game, site, "", "Oatvale is open in another tab")
        if not args.short:
            second_tab(b, game, site, "?lang=ru", "Oatvale уже открыт в другой вкладке")
        kept = game.dump()
        found = placed_beds(kept)
        check(len(found) == 1 and found[0]["Draggable"]["Id"] == bed["Id"], f"a second tab cost the bed: {kept['buildings']}")
        check(kept["player"]["CoinsAmount"] == bought["player"]["CoinsAmount"], "a second tab changed the coins")

        # One finger drags the view, two pinch it; the page itself neither scrolls nor zooms.
        rig = obj(again, "CameraRig")["position"]
        game.drag(200, 500, 120, 380)
        panned = game.dump()
        check(obj(panned, "CameraRig")["position"] != rig, "a drag did not move the view")
        before = spread(panned)
        game.pinch((WIDTH / 2, HEIGHT / 2), 80, 260)
        zoomed = game.dump()
        check(spread(zoomed) > before * 1.1, f"a pinch did not zoom in ({before:.0f} -> {spread(zoomed):.0f} px)")
        page = b.evaluate("[visualViewport.scale, scrollX, scrollY]")
        check(page == [1, 0, 0], f"the page itself zoomed or scrolled: {page}")
        check(len(placed_beds(zoomed)) == 1, "the bed went while the view moved")
        # The device's pixel ratio switched after load: the canvas follows, and the ground stays
        # under the finger and between the fingers at each.
        for ratio in (1, 2, 3):
            at_pixel_ratio(b, game, ratio)
            ground_follows_finger(b, game, figures, args.out, ratio)
            pinch_keeps_the_house(b, game, figures, ratio)
        at_pixel_ratio(b, game, RATIO, HEIGHT, WIDTH)
        ground_follows_finger(b, game, figures, args.out, RATIO, HEIGHT, WIDTH)
        at_pixel_ratio(b, game, RATIO)
        still_farm_draws_nothing(b, game, figures)

        if args.save_tool:
            # The full farm: a save put in place while the page is in the background is what the
            # game loads when it comes back (the resume loads the scene anew).
            save, count = full_farm_save(args.save_tool, args.out, zoomed["now"])
            before = game.storage_writes()
            game.set_hidden(True)
            before = game.wait_storage_written(max(before, 0))
            b.evaluate("Module.FS.writeFile('/data/saves/oatvaleSave.oatvale', Uint8Array.from(atob('%s'), "
                       "c => c.charCodeAt(0))); Module.oatvaleSyncStorage()" % base64.b64encode(save).decode())
            game.wait_storage_written(before)
            game.set_hidden(False)
            game.frames(2)
            full = game.dump()
            check(len(full["buildings"]) == count and not full["errors"],
                  f"the full farm did not load: {len(full['buildings'])} buildings, {full['errors'][:3]}")
            b.screenshot(os.path.join(args.out, "full-farm-390x844@3.png"))
            measure(game, figures, "full_farm")
            if not args.short:
                landscape(b, game, figures, args.out, "full_farm")
        elif not args.short:
            landscape(b, game, figures, args.out, "farm")

        harness_in_page(b, site, args.out, args.headless_game)
        if not args.short:
            loading_screen(site, args)
        reload_right_after_purchase(b, game, site)
        without_indexeddb(b, game, site, args.out, "", "Progress cannot be saved in this browser")
        if not args.short:
            without_indexeddb(b, game, site, args.out, "?lang=ru", "В этом браузере прогресс не сохраняется")
        broken_sync(b, game, site, "/* never answers */")
        if not args.short:
            broken_sync(b, game, site, "setTimeout(function () { done(new Error('QuotaExceededError')); }, 0);")
        # Last: it stops the server.
        offline_start(b, game, site, args.out)

        errors = [line for line in b.console if line.startswith("uncaught")]
        check(not errors, "the page threw: " + "; ".join(errors[:3]))
        failed = [e["params"]["entry"].get("url", "") for e in b.events if e.get("method") == "Log.entryAdded"
                  and e["params"]["entry"].get("source") == "network" and e["params"]["entry"].get("level") == "error"]
        check(not failed, "the page could not load: " + ", ".join(failed[:3]))
    finally:
        browser.close()
        site.close()
    with open(os.path.join(args.out, "figures.json"), "w") as f:
        json.dump(figures, f, indent=1)
    for name, value in figures.items():
        print(f"web-test: {name} = {value if not isinstance(value, float) else round(value, 2)}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", default="build-web")
    parser.add_argument("--out", default="build-web/test")
    parser.add_argument("--chromium", default="chromium")
    parser.add_argument("--short", action="store_true", help="skip the landscape turn")
    parser.add_argument("--headless-game", help="the desktop oatvale, to play the harness script headless too")
    parser.add_argument("--save-tool", help="the desktop oatvale-save, to pack the full farm's save")
    args = parser.parse_args()
    try:
        run(args)
    except (Failure, CdpError) as e:
        print(f"web-test: FAILED: {e}")
        print("0 passed, 1 failed")
        return 1
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
