#!/usr/bin/python3
"""Draws the README's pictures with the game itself: the farm, and the loop (plant, harvest,
sell, defend) as four tiles. Run by scripts/readme-pictures.sh after a build.

    pictures.py GAME SAVE_TOOL OUT_DIR [--lang en|ru]
"""
import json
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

NOW = "2026-01-01T10:00:00"
# Two fingers drawn together: the camera steps back to show the whole farm.
ZOOM_OUT = "frames 2\npinch 500 360 780 360 600 360 680 360 0.4\nframes 10\n"


def record(n, kind, x, z, states=(), level=0):
    return {"Draggable": {"Id": f"00000000-0000-4000-8000-{n:012d}", "Type": kind,
                          "Position": {"x": x, "y": 0, "z": z},
                          "Rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "Level": level},
            "ProducibleStates": list(states)}


def state(n, kind, total, ready=False):
    return {"Id": f"00000000-0000-4000-9000-{n:012d}", "Type": kind, "TotalTime": total,
            "IsReady": ready, "IsWaiting": False}


def showcase_farm(time_till_battle):
    """A farm some days in: beds, orchards, animals, kitchens and three turrets round the house."""
    b = [record(1, 0, 15, 15)]
    n = 10
    # A block of beds, the first empty, the rest growing or ripe.
    for i, (x, z) in enumerate([(x, z) for z in (17, 19, 21, 23) for x in (7, 9)]):
        crop = [0, 2, 1, 3][i % 4]
        states = [] if i == 0 else [state(n, crop, 4000 if i % 2 else 30, ready=bool(i % 2))]
        b.append(record(n, 1, x, z, states))
        n += 1
    for i, (x, z) in enumerate(((6, 5), (8, 5), (6, 7), (8, 7))):
        b.append(record(n, 2 if i < 2 else 3, x, z, [state(n, 6 if i < 2 else 7, 20 + 40 * i)]))
        n += 1
    for kind, x, z in ((4, 9, 11), (5, 15, 8), (9, 21, 15), (10, 21, 9)):
        b.append(record(n, kind, x, z))
        n += 1
    for x, z in ((12, 19), (18, 19), (12, 12)):
        b.append(record(n, 13, x, z))
        n += 1
    return {"ObjectOnGridSaveData": b,
            "PlayerProgress": {"XPAmount": 20000, "CoinsAmount": 2400},
            "Inventory": {"InventoryItemsSaveData": [{"Key": "Corn", "Value": 14}, {"Key": "Apple", "Value": 9},
                                                     {"Key": "Egg", "Value": 6}, {"Key": "Milk", "Value": 4},
                                                     {"Key": "ApplePie", "Value": 2}]},
            "TimeTillBattle": time_till_battle,
            "TimeSaved": NOW + ".0000000"}


def run(cmd):
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"{' '.join(cmd)} failed ({r.returncode}): {r.stderr.strip()}")
    return r


def play(game, tool, work, farm, script, lang, size="1280x720"):
    (work / "saves").mkdir(parents=True, exist_ok=True)
    (work / "farm.json").write_text(json.dumps(farm))
    run([tool, "pack", str(work / "farm.json"), str(work / "saves" / "oatvaleSave.oatvale")])
    (work / "script.txt").write_text(script)
    run([game, "--headless", "--data-dir", str(work), "--script", str(work / "script.txt"),
         "--now", NOW, "--seed", "3", "--lang", lang, "--size", size, "--dump-state", str(work / "end.json")])
    return json.loads((work / "end.json").read_text())


def caption(tile, text):
    draw = ImageDraw.Draw(tile)
    try:
        font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 22)
    except OSError:
        font = ImageFont.load_default()
    box = draw.textbbox((0, 0), text, font=font)
    w, h = box[2] - box[0], box[3] - box[1]
    draw.rounded_rectangle((10, 10, 30 + w, 28 + h), radius=8, fill=(30, 30, 30, 200))
    draw.text((20, 16 - box[1]), text, font=font, fill=(255, 255, 255))


def small(image):
    """A 256-colour palette keeps the README's pictures a fraction of their full-colour size."""
    return image.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)


def main():
    game, tool, out = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    lang = sys.argv[5] if len(sys.argv) > 5 and sys.argv[4] == "--lang" else "en"
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        tmp = Path(tmp)
        # Where the beds are on the screen, from a first look at the farm.
        look = play(game, tool, tmp / "look", showcase_farm(43200), ZOOM_OUT, lang)
        # Hierarchy order is save order: the first bed is the empty one, the second a ripe one.
        bed_points = [o["screen"] for o in look["objects"]
                      if o["name"] == "Bed" and o["path"].count("/") == 1 and o["screen"]]
        empty, ripe = bed_points[0], bed_points[1]
        shots = {name: tmp / f"{name}.png" for name in ("farm", "plant", "harvest", "sell", "battle")}
        script = (ZOOM_OUT + f"frames 30\nscreenshot {shots['farm']}\n"
                  f"tap {round(empty[0])} {round(empty[1])}\nframes 20\nscreenshot {shots['plant']}\n"
                  f"tap {round(ripe[0])} {round(ripe[1])}\nframes 12\nscreenshot {shots['harvest']}\n"
                  "frames 60\ntap-object GridManager/MainHouse\nframes 20\n"
                  "tap-object \"Canvas/StoragePanel(Clone)/ItemsViewport/InventoryItemsHolder/Corn/ItemImage\"\n"
                  f"frames 20\nscreenshot {shots['sell']}\n")
        play(game, tool, tmp / "loop", showcase_farm(43200), script, lang)
        # The battle: a wave a few seconds after the farm loads, well inside it.
        play(game, tool, tmp / "battle", showcase_farm(1), ZOOM_OUT + f"wait 10\nscreenshot {shots['battle']}\n", lang)

        farm = Image.open(shots["farm"]).convert("RGB")
        small(farm.resize((640, 360), Image.LANCZOS)).save(out / f"farm{'' if lang == 'en' else '-' + lang}.png",
                                                           optimize=True)
        labels = {"en": ["1 Plant", "2 Harvest", "3 Sell", "4 Defend"],
                  "ru": ["1 Посадить", "2 Собрать", "3 Продать", "4 Защитить"]}[lang]
        sheet = Image.new("RGB", (2 * 480 + 6, 2 * 270 + 6), (250, 250, 250))
        for i, name in enumerate(("plant", "harvest", "sell", "battle")):
            tile = Image.open(shots[name]).convert("RGB").resize((480, 270), Image.LANCZOS)
            caption(tile, labels[i])
            sheet.paste(tile, ((i % 2) * 486, (i // 2) * 276))
        small(sheet).save(out / f"loop{'' if lang == 'en' else '-' + lang}.png", optimize=True)


if __name__ == "__main__":
    main()
