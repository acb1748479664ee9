"""What the bot does in one visit to the farm: collect, plant, feed, cook, sell, build, improve.
Every action is a touch on the real game's screen, read back from the next state dump."""
import math

from farm_view import CROPS, FARMS, GENERATORS, QUEUE, RECIPES, FarmView

# Buildings to buy, most wanted first; turrets jump the queue once they are allowed.
BUILD_ORDER = ["Bed", "FeedGenerator", "ChickenFarm", "Kitchen", "AppleTree", "PearTree", "CowFarm",
               "DairyFactory", "DrinksFactory"]
CARD_NAMES = {"Bed": "Bed", "AppleTree": "Apple Tree", "PearTree": "Pear Tree", "ChickenFarm": "Chicken Farm",
              "CowFarm": "Cow Farm", "DairyFactory": "Dairy Factory", "FeedGenerator": "Feed Generator",
              "Kitchen": "Kitchen", "DrinksFactory": "Drink Factory", "Turret": "Turret"}
TABS = {"Bed": "Gardening", "AppleTree": "Gardening", "PearTree": "Gardening", "ChickenFarm": "Farms",
        "CowFarm": "Farms", "Kitchen": "Other", "FeedGenerator": "Other", "DrinksFactory": "Other",
        "DairyFactory": "Other", "Turret": "Defense"}
# Price of each improvement level 1 to 5.
IMPROVEMENT_PRICES = {"Bed": [100, 200, 250, 300, 350], "AppleTree": [120, 220, 260, 320, 380],
                      "PearTree": [120, 220, 260, 320, 380], "ChickenFarm": [250, 300, 350, 400, 460],
                      "CowFarm": [250, 300, 350, 400, 460]}
for _kind in ("DairyFactory", "FeedGenerator", "Kitchen", "DrinksFactory"):
    IMPROVEMENT_PRICES[_kind] = [200, 320, 400, 460, 520]
IMPROVABLE = set(IMPROVEMENT_PRICES)
# The placement allowance: (from level, extra buildings, price each), as the builder's cards show it.
ALLOWANCE = {
    "Bed": [(1, 5, 40), (2, 1, 45), (3, 1, 50), (4, 2, 55), (8, 1, 85), (21, 2, 105), (31, 2, 120), (41, 2, 150)],
    "AppleTree": [(1, 1, 200), (4, 1, 400), (6, 1, 500), (11, 1, 600), (41, 1, 800)],
    "PearTree": [(1, 1, 200), (4, 1, 400), (6, 1, 500), (11, 1, 600), (15, 1, 600), (20, 1, 600), (25, 1, 600),
                 (30, 1, 600), (41, 1, 800)],
    "ChickenFarm": [(1, 1, 200), (10, 1, 3000), (15, 1, 6000), (31, 1, 9000), (41, 1, 15000)],
    "CowFarm": [(3, 1, 500), (10, 1, 3000), (15, 1, 6000), (31, 1, 9000), (41, 1, 15000)],
    "DairyFactory": [(3, 1, 600), (10, 1, 1300), (30, 1, 2200)],
    "DrinksFactory": [(3, 1, 600), (10, 1, 1300), (30, 1, 2200)],
    "FeedGenerator": [(1, 1, 150), (10, 1, 1200), (25, 1, 2100), (41, 1, 3100)],
    "Kitchen": [(1, 1, 200), (10, 1, 1200), (20, 1, 2100)],
    "Turret": [(5, 1, 3200), (11, 1, 5000), (20, 1, 6000), (41, 1, 10000)],
}


def allowed(kind, level):
    return sum(n for lvl, n, _ in ALLOWANCE[kind] if level >= lvl)


def price(kind, owned):
    """Price of the next building of a kind when `owned` are placed; None past every step."""
    for _, n, cost in ALLOWANCE[kind]:
        if owned < n:
            return cost
        owned -= n
    return None


# Crops and produce kept back from sale for the generators and the animals.
KEEP = {"Wheat": 9, "Corn": 9, "Potato": 4, "Carrot": 2, "Apple": 5, "Pear": 5, "Egg": 4, "Milk": 3,
        "SourCream": 1, "ChickenFeed": 10, "CowFeed": 6}

# Panels a touch on the farm closes (the status panels over buildings stay).
CLOSABLE = {"BuilderPanel(Clone)", "LevelPanel(Clone)", "GeneratorPanel(Clone)", "StoragePanel(Clone)",
            "PlantingPanel(Clone)", "BuyAnimalsPanel(Clone)", "BattleResultPanel(Clone)"}
LEVEL_PANEL = "Canvas/LevelPanel(Clone)"
GEN_PANEL = "Canvas/GeneratorPanel(Clone)"
STRIP = "Canvas/PlantingPanel(Clone)/TopPanel/ItemsViewport/ItemsHolder/"
STORAGE = "Canvas/StoragePanel(Clone)"


def pt(point):
    return "%.1f %.1f" % (point[0], point[1])


class FarmPlayer:
    def __init__(self, session, stats):
        self.g = session
        self.stats = stats  # counters of what was done, for the report
        self.view = None

    # -- plumbing --------------------------------------------------------------------------------
    def look(self):
        self.view = FarmView(self.g.dump(), self.g.width, self.g.height)
        shown = self.view.state["ads"]["interstitialShown"]
        if shown > self.stats.get("_ads_seen", shown):
            # An interstitial covers the screen for two seconds and swallows touches.
            self.stats["interstitials"] = self.stats.get("interstitials", 0) + shown - self.stats["_ads_seen"]
            self.stats["_ads_seen"] = shown
            self.g.send("wait 2.5")
            self.view = FarmView(self.g.dump(), self.g.width, self.g.height)
        self.stats["_ads_seen"] = self.view.state["ads"]["interstitialShown"]
        return self.view

    def count(self, what, n=1):
        self.stats[what] = self.stats.get(what, 0) + n

    def tap(self, point, frames=2):
        self.g.send("tap " + pt(point), "frames %d" % frames)

    def close_panels(self, v=None):
        """Closes whatever panel is open; answers a fresh view. Given a view taken after the last
        touch, it looks again only when something had to be closed."""
        for _ in range(3):
            v = v or self.look()
            if not any(p in CLOSABLE for p in v.panels) and v.state["grid"]["dragging"] is None:
                return v
            if v.state["grid"]["dragging"] is not None:
                cancel = v.widget("Canvas/CancelButton")
                if cancel:
                    self.tap(cancel)
                    v = None
                    continue
            close = v.widget(GEN_PANEL + "/CloseButton") or v.widget(STORAGE + "/CloseButton")
            self.tap(close or self.empty_spot(v))
            v = None
        v = self.look()
        if any(p in CLOSABLE for p in v.panels):
            self.count("panels that would not close")
        return v

    def empty_spot(self, v):
        """A point of the farm well away from every building, for a touch that closes panels."""
        taken = [b.screen for b in v.buildings if b.screen]
        # Open panels, as the boxes around their widgets: a touch there would not close them.
        boxes = {}
        for o in v.objects:
            parts = o["path"].split("/")
            if len(parts) >= 2 and parts[0] == "Canvas" and parts[1] in CLOSABLE and o["active"] and o["screen"]:
                x, y = o["screen"]
                b = boxes.setdefault(parts[1], [x, y, x, y])
                boxes[parts[1]] = [min(b[0], x), min(b[1], y), max(b[2], x), max(b[3], y)]
        best, best_d = None, -1
        for x in range(80, v.width - 60, 70):
            for y in range(240, v.height - 40, 70):
                if not v.touchable((x, y)):
                    continue
                if any(b[0] - 80 <= x <= b[2] + 80 and b[1] - 80 <= y <= b[3] + 80 for b in boxes.values()):
                    continue
                d = min((math.dist((x, y), p) for p in taken), default=1e9)
                if d > best_d:
                    best, best_d = (x, y), d
        return best or (v.width // 2, 230)

    def zoom_out(self):
        w, h = self.g.width, self.g.height
        self.g.send("pinch %d %d %d %d %d %d %d %d 1" % (w * 0.15, h / 2, w * 0.85, h / 2, w / 2 - 20, h / 2,
                                                          w / 2 + 20, h / 2), "wait 2")

    # -- one round of play -----------------------------------------------------------------------
    def play_round(self, leaving=False):
        v = self.close_panels()
        if v.battle["BattleInProgress"]:
            return
        v = self.collect(v)
        v = self.tend_animals(v)
        v = self.cook(v)
        v = self.sell(v)
        v = self.build(v)
        v = self.improve(v)
        return self.plant(leaving, v)

    def collect(self, v=None):
        v = v or self.look()
        for b in v.placed():
            if b.kind in GENERATORS or b.kind in FARMS or b.dead:
                continue
            if b.ready_states() and v.touchable(b.screen):
                self.tap(b.screen)
                self.count("collections")
        # The bubbles over the animals stay where they were: no new look needed.
        for b in v.placed():
            for bubble in b.bubbles:
                if v.touchable(bubble):
                    self.tap(bubble)
                    self.count("collections")
        return self.close_panels()

    def tend_animals(self, v=None):
        v = v or self.look()
        for b in v.placed():
            if b.kind not in FARMS or not v.touchable(b.screen) or b.dead:
                continue
            animal, feed, room = FARMS[b.kind]
            if len(b.animals) < room:
                self.tap(b.screen)
                v = self.look()
                add = v.widget("Canvas/BuyAnimalsPanel(Clone)/AddAnimalButton")
                for _ in range(room - len(b.animals)):
                    if add:
                        self.tap(add)
                        self.count("animals added")
                v = self.close_panels()
        for b in v.placed():
            if b.kind not in FARMS or b.dead:
                continue
            animal, feed, room = FARMS[b.kind]
            hungry = [p for p, s in zip(b.animals, b.states) if p and s is None and v.touchable(p)]
            have = v.inventory.get(feed, 0)
            hungry = hungry[:have]
            if not hungry:
                continue
            self.tap(hungry[0])
            v = self.look()
            item = v.widget(STRIP + feed)
            if not item:
                v = self.close_panels(v)
                continue
            lines = ["down " + pt(item), "move " + pt(item)]
            for p in hungry:
                lines += ["move " + pt(p), "move " + pt(p)]
            self.g.send(*lines, "up", "frames 2")
            before = have
            v = self.close_panels()
            self.count("animals fed", before - v.inventory.get(feed, 0))
        return v

    def cook(self, v=None):
        v = v or self.look()
        for b in v.placed():
            if b.kind not in GENERATORS or b.dead or not v.touchable(b.screen):
                continue
            self.tap(b.screen)
            v = self.look()
            if "GeneratorPanel(Clone)" not in v.panels:
                v = self.close_panels(v)
                continue
            # Collect what is ready from the queue's slots.
            slot = GEN_PANEL + "/QueuePanel/ItemsViewport/ItemsHolder/QueueItemPanel(Clone)/ItemImage"
            for _ in range(8):
                g = [x for x in v.placed(b.kind) if x.id == b.id][0]
                ready = [i for i, s in enumerate(g.states) if s and s["IsReady"]]
                slots = v.widgets(slot)
                if not ready or not slots:
                    break
                self.tap(slots[0])
                self.count("collections")
                v = self.look()
            # Queue what the inventory allows, the most valuable first.
            buttons = v.widgets(GEN_PANEL + "/MiddlePanel/TypesToGenerateViewport/TypesToGenerateHolder/"
                                            "TypeToGeneratePanel(Clone)")
            cookb = v.widget(GEN_PANEL + "/BottomPanel/CookButton")
            choice = self.pick_recipe(v, b.kind)
            if choice is not None and cookb and choice < len(buttons):
                result, needs = RECIPES[b.kind][choice]
                queued = len([s for s in self.building(v, b.id).states if s])
                room = QUEUE[b.kind] - queued
                times = min([room] + [v.inventory.get(k, 0) // n for k, n in needs.items()])
                if times > 0:
                    self.tap(buttons[choice])
                    self.g.send(*["tap %s\nframes 2" % pt(cookb)] * times)
                    v = self.look()
                    self.count("cookings", len([s for s in self.building(v, b.id).states if s]) - queued)
            v = self.close_panels(v)
        return v

    @staticmethod
    def building(v, bid):
        for b in v.buildings:
            if b.id == bid:
                return b
        raise KeyError(bid)

    def pick_recipe(self, v, kind):
        inv = v.inventory
        best, best_value = None, 0
        for i, (result, needs) in enumerate(RECIPES[kind]):
            if any(inv.get(k, 0) < n for k, n in needs.items()):
                continue
            e = v.catalogue(result)
            value = e["CoinsToSell"] * e["IncreaseOnCollection"]
            if result == "ChickenFeed" and v.count("ChickenFarm") == 0:
                continue
            if result == "CowFeed" and v.count("CowFarm") == 0:
                continue
            if result in ("ChickenFeed", "CowFeed"):
                value = 1000 - inv.get(result, 0)  # feed first while the animals need it
            if value > best_value:
                best, best_value = i, value
        return best

    def sell(self, v=None):
        v = v or self.look()
        sellable = {k: n - KEEP.get(k, 0) for k, n in v.inventory.items() if n - KEEP.get(k, 0) > 0}
        if not sellable:
            return v
        house = v.placed("MainHouse")
        if not house or not v.touchable(house[0].screen) or house[0].dead:
            return v
        self.tap(house[0].screen)
        v = self.look()
        if "StoragePanel(Clone)" not in v.panels:
            return self.close_panels(v)
        for item, extra in sellable.items():
            tile = v.widget(STORAGE + "/ItemsViewport/InventoryItemsHolder/" + item + "/ItemImage")
            if not tile:
                continue
            self.tap(tile)
            v = self.look()
            panels = STORAGE + "/InventoryBuySellPanel(Clone)"
            minus = v.widgets(panels + "/SellPanel/MinusSign") or v.widgets(panels + "/MinusSign")
            confirm = v.widgets(panels + "/SellPanel/ConfirmButton")
            if not confirm:
                continue
            keep = v.inventory[item] - extra
            if keep > 0 and minus:
                self.g.send(*["tap %s\nframes 1" % pt(minus[-1])] * keep)
            self.tap(confirm[-1])
            self.count("coins from sales", extra * v.catalogue(item)["CoinsToSell"])
            self.count("items sold", extra)
        return self.close_panels()

    def turret_reserve(self, v):
        """Coins kept for the next turret once the level allows one: the farm cannot hold a wave
        without it."""
        have = v.count("Turret")
        return price("Turret", have) if have < allowed("Turret", v.level) else 0

    def build(self, v=None):
        v = v or self.look()
        level = v.level
        order = (["Turret"] if level >= 5 else []) + BUILD_ORDER
        for kind in order:
            for _ in range(12):
                reserve = 0 if kind == "Turret" else self.turret_reserve(v)
                owned = v.count(kind)
                cost = price(kind, owned)
                if owned >= allowed(kind, v.level) or cost is None or cost > v.coins - reserve:
                    break
                card = self.open_card(v, kind, 0 if kind == "Turret" else self.turret_reserve(v))
                if not card:
                    break
                self.tap(card)
                if not self.confirm_placement(kind):
                    break
                v = self.look()
        return self.close_panels(v)

    def open_card(self, v, kind, reserve=0):
        """Opens the builder on the kind's tab; answers the card's point when it can be bought."""
        build = v.widget("Canvas/BuildButton")
        if not build or v.state["grid"]["dragging"] is not None:
            return None
        self.tap(build)
        v = self.look()
        tab = v.text_widget("Canvas/BuilderPanel(Clone)/CategoryButtonsHolder/", TABS[kind])
        if not tab:
            return None
        self.tap(tab)
        v = self.look()
        card = "Canvas/BuilderPanel(Clone)/CategoryPanel - %s/CategoryItemsViewport/CategoryItemsHolder/%s" % (
            TABS[kind], CARD_NAMES[kind])
        point = v.widget(card)
        current = next((o.get("text") for o in v.by_path.get(card + "/NumberOfItemsPanel/CurrentNumberText", [])), "0")
        most = next((o.get("text") for o in v.by_path.get(card + "/NumberOfItemsPanel/MaxNumberText", [])), "0")
        cost = next((o.get("text") for o in v.by_path.get(card + "/CostPanel/CostText", [])), "0")
        if not point or int(current) >= int(most) or int(cost) > v.coins - reserve:
            self.close_panels()
            return None
        return point

    def confirm_placement(self, kind):
        """Confirms the building that was offered; moves it a few cells when its cells are taken."""
        v = self.look()
        before = v.count(kind)
        for attempt in range(6):
            confirm = v.widget("Canvas/ConfirmButton")
            if not confirm or v.state["grid"]["dragging"] is None:
                return False
            self.tap(confirm)
            v = self.look()
            if v.count(kind) > before:
                self.count("built " + kind)
                # The next one is offered at once; put it away, the loop buys again if it wants.
                cancel = v.widget("Canvas/CancelButton")
                if cancel and v.state["grid"]["dragging"] is not None:
                    self.tap(cancel)
                return True
            dragged = [b for b in v.buildings if b.position is None and b.screen]
            if not dragged:
                break
            target = self.free_ground(v, dragged[0], attempt)
            if not target:
                break
            # Slid there slowly, cell by cell, so the farm does not pan instead.
            self.g.send("drag %s %s 1.0" % (pt(dragged[0].screen), pt(target)), "frames 3")
            v = self.look()
        cancel = v.widget("Canvas/CancelButton")
        if cancel:
            self.tap(cancel)
        self.count("placements refused")
        return False

    @staticmethod
    def free_ground(v, building, attempt):
        """Screen point to slide an offered building to: the middle of the attempt-th nearest block
        of four by four free cells that shows on the screen."""
        fit = v.world_to_screen()
        obj = next((o for o in v.by_path.get(building.path, []) if o["screen"] == building.screen), None)
        if fit is None or obj is None:
            return None
        here = obj["position"]
        occupied = {tuple(c) for c in v.state["grid"]["occupied"]}
        size = v.state["grid"]["width"]
        blocks = []
        for i in range(0, size - 3):
            for j in range(0, size - 3):
                if any((i + a, j + b) in occupied for a in range(4) for b in range(4)):
                    continue
                cx, cz = i + 2, j + 2
                screen = fit(cx - here[0], cz - here[2], building.screen)
                if v.touchable(screen):
                    blocks.append(((cx - here[0]) ** 2 + (cz - here[2]) ** 2, screen))
        blocks.sort()
        return blocks[attempt][1] if attempt < len(blocks) else None

    def improve(self, v=None):
        """Spends what is left over on the cheapest improvement, keeping a reserve for the next building."""
        for _ in range(4):
            v = v or self.look()
            candidates = [b for b in v.placed() if b.kind in IMPROVABLE and b.level < 5 and not b.dead and
                          v.touchable(b.screen) and not b.ready_states()]
            if not candidates:
                return v
            b = min(candidates, key=lambda x: IMPROVEMENT_PRICES[x.kind][x.level])
            reserve = max(300, self.turret_reserve(v))
            if v.coins - IMPROVEMENT_PRICES[b.kind][b.level] < reserve:
                return v
            self.tap(b.screen)
            v = self.look()
            improve = v.widget(LEVEL_PANEL + "/ImproveButton")
            cost_text = next((o.get("text") for o in v.objects
                              if o["path"].startswith(LEVEL_PANEL + "/ImproveButton") and o["path"].endswith("CostText")
                              and o["active"]), None)
            try:
                cost = int(cost_text)
            except (TypeError, ValueError):
                cost = None
            if improve and cost is not None and v.coins - cost >= reserve:
                self.tap(improve)
                after = self.look()
                if self.building(after, b.id).level > b.level:
                    self.count("improvements")
                v = self.close_panels(after)
            else:
                return self.close_panels(v)
        return v

    def watch_ad_improvement(self):
        v = self.look()
        candidates = [b for b in v.placed() if b.kind in IMPROVABLE and b.level < 5 and not b.dead and
                      v.touchable(b.screen) and not b.ready_states()]
        if not candidates:
            return
        b = max(candidates, key=lambda x: (x.kind != "Bed", -x.level))
        self.tap(b.screen)
        v = self.look()
        button = v.widget(LEVEL_PANEL + "/RewardedImproveButton")
        if button and v.state["ads"]["rewardedLoaded"]:
            self.tap(button)
            self.g.send("wait 6")
            if self.building(self.look(), b.id).level > b.level:
                self.count("improvements from ads")
        self.close_panels()

    def plant(self, leaving, v=None):
        v = v or self.look()
        empty = [b for b in v.placed("Bed") if not [s for s in b.states if s] and not b.dead and v.touchable(b.screen)]
        if not empty:
            return v
        crop = self.pick_crop(v, leaving)
        self.tap(empty[0].screen)
        v = self.look()
        item = v.widget(STRIP + crop)
        if not item:
            return self.close_panels(v)
        lines = ["down " + pt(item), "move " + pt(item)]
        for b in empty:
            lines += ["move " + pt(b.screen), "move " + pt(b.screen)]
        self.g.send(*lines, "up", "frames 2")
        v = self.close_panels()
        planted = sum(1 for b in v.placed("Bed") if b.id in {e.id for e in empty} and [s for s in b.states if s])
        self.count("crops planted", planted)
        return v

    @staticmethod
    def pick_crop(v, leaving):
        inv = v.inventory
        if not leaving:
            for crop in ("Wheat", "Corn", "Potato", "Carrot"):
                if inv.get(crop, 0) < KEEP[crop]:
                    return crop
            return "Corn"
        # Away for hours: the longest crop earns most per planting.
        return "Carrot" if inv.get("Potato", 0) >= KEEP["Potato"] else "Potato"


assert set(CROPS) == {"Corn", "Carrot", "Potato", "Wheat"}
