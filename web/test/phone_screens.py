"""Pictures of the web build on phones, for looking at: the farm, the storage, the builder opened
upright and turned sideways and back, and a bed offered, at each WxH@RATIO given (CSS pixels and the
device's pixel ratio), in headless Chromium with touch. Build the web version first.
    python3 web/test/phone_screens.py OUTDIR 360x640@2 390x844@3 412x915@2.6
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import web_test  # noqa: E402
from cdp import Browser  # noqa: E402


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    site = web_test.Site(os.path.join(os.path.dirname(__file__), "..", "..", "build-web"))
    b = Browser()
    try:
        b.send("Runtime.enable")
        b.send("Page.enable")
        b.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        game = web_test.Game(b)

        def shape(w, h, ratio):
            b.send("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=ratio, mobile=True)
            game.frames(1)

        def shot(name, w, h, ratio):
            b.screenshot(os.path.join(out, f"{name}-{w}x{h}@{ratio:g}.png"))

        for arg in sys.argv[2:]:
            size, ratio = arg.split("@")
            w, h = map(int, size.split("x"))
            ratio = float(ratio)
            shape(w, h, ratio)
            game.load(site.url + "index.html")
            game.frames(1.5)
            shot("farm", w, h, ratio)
            game.tap_object("MainHouse")
            shot("storage", w, h, ratio)
            game.load(site.url + "index.html")
            game.frames(1)
            game.tap_object("Canvas/BuildButton")
            shot("builder", w, h, ratio)
            shape(h, w, ratio)
            shot("builder-turned", h, w, ratio)
            shape(w, h, ratio)
            shot("builder-back", w, h, ratio)
            game.tap_object("Bed")
            shot("placing", w, h, ratio)
            print(f"phone-screens: {arg} in {out}")
    finally:
        b.close()
        site.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
