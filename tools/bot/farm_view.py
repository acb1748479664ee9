"""Reads a state dump the way the bot needs it: buildings with their screen points, animals per farm,
widgets by path, and where a finger may touch the farm."""

GENERATORS = ("FeedGenerator", "Kitchen", "DrinksFactory", "DairyFactory")
FARMS = {"ChickenFarm": ("Chicken(Clone)", "ChickenFeed", 5), "CowFarm": ("Cow(Clone)", "CowFeed", 3)}

# Recipes per generator kind, in the order of the panel's buttons: (result, {ingredient: amount}).
RECIPES = {
    "FeedGenerator": [("CowFeed", {"Corn": 2, "Wheat": 3}), ("ChickenFeed", {"Corn": 3})],
    "Kitchen": [("Bread", {"Wheat": 3}), ("ApplePie", {"Apple": 2, "Wheat": 3, "Egg": 2}),
                ("PearPie", {"Pear": 2, "Wheat": 3, "Egg": 2}), ("Soup", {"Potato": 2, "Carrot": 1}),
                ("SoupWithSourCream", {"Potato": 2, "Carrot": 1, "SourCream": 1})],
    "DrinksFactory": [("AppleJuice", {"Apple": 3}), ("PearJuice", {"Pear": 3})],
    "DairyFactory": [("SourCream", {"Milk": 1}), ("Butter", {"Milk": 2}), ("Cheese", {"Milk": 3})],
}

# Cookings a generator queues at most.
QUEUE = {"FeedGenerator": 3, "Kitchen": 3, "DrinksFactory": 2, "DairyFactory": 2}

CROPS = ("Corn", "Carrot", "Potato", "Wheat")


class Building:
    def __init__(self, record, obj):
        self.record = record
        self.path = record["path"]
        self.kind = record["Draggable"]["Type"]
        self.id = record["Draggable"]["Id"]
        self.level = record["Draggable"]["Level"]
        self.position = record["Draggable"]["Position"]
        self.states = record.get("states") or []
        self.dead = record.get("IsDead", False)
        self.screen = obj["screen"] if obj else None
        self.animals = []  # screen points (or None) of the farm's animals, in child order
        self.bubbles = []  # screen points of ready bubbles over its animals

    def ready_states(self):
        return [s for s in self.states if s and s["IsReady"]]


class FarmView:
    def __init__(self, state, width, height):
        self.state = state
        self.width, self.height = width, height
        self.objects = state["objects"]
        self.by_path = {}
        for o in self.objects:
            self.by_path.setdefault(o["path"], []).append(o)
        self.buildings = self._buildings()

    # -- the farm --------------------------------------------------------------------------------
    def _buildings(self):
        seen = {}
        result = []
        for record in self.state["buildings"]:
            path = record["path"]
            k = seen.get(path, 0)
            seen[path] = k + 1
            matches = self.by_path.get(path, [])
            result.append(Building(record, matches[k] if k < len(matches) else None))
        # Animals and their bubbles follow their farm in hierarchy order.
        for kind, (animal, _, _) in FARMS.items():
            farms = [b for b in result if b.kind == kind and b.position is not None]
            farm_path = "GridManager/" + kind
            index = -1
            for o in self.objects:
                if o["path"] == farm_path:
                    index += 1
                elif 0 <= index < len(farms) and o["path"] == farm_path + "/" + animal:
                    farms[index].animals.append(o["screen"] if o["active"] else None)
                elif (0 <= index < len(farms) and o["active"] and o["screen"] and
                      o["path"] == farm_path + "/" + animal + "/ProducibleReadyPanel(Clone)"):
                    farms[index].bubbles.append(o["screen"])
        return result

    def world_to_screen(self):
        """The view's linear map from a move on the ground (dx, dz) to a move on the screen, fitted
        to the placed buildings; answers f(dx, dz, from_point) or None."""
        pairs = []
        for b in self.placed():
            obj = next((o for o in self.by_path.get(b.path, []) if o["screen"] == b.screen), None)
            if obj and b.screen:
                pairs.append((obj["position"][0], obj["position"][2], b.screen[0], b.screen[1]))
        if len(pairs) < 3:
            return None
        n = len(pairs)
        mx = sum(p[0] for p in pairs) / n
        mz = sum(p[1] for p in pairs) / n
        sxx = sum((p[0] - mx) ** 2 for p in pairs)
        szz = sum((p[1] - mz) ** 2 for p in pairs)
        sxz = sum((p[0] - mx) * (p[1] - mz) for p in pairs)
        det = sxx * szz - sxz * sxz
        if abs(det) < 1e-6:
            return None
        coef = []
        for k in (2, 3):
            m = sum(p[k] for p in pairs) / n
            sx = sum((p[0] - mx) * (p[k] - m) for p in pairs)
            sz = sum((p[1] - mz) * (p[k] - m) for p in pairs)
            coef.append(((sx * szz - sz * sxz) / det, (sz * sxx - sx * sxz) / det))
        (ax, az), (bx, bz) = coef
        return lambda dx, dz, p: (p[0] + ax * dx + az * dz, p[1] + bx * dx + bz * dz)

    def slimes(self):
        """Screen points of the slimes a finger can reach: on the farm, clear of the heads-up display."""
        return [o["screen"] for o in self.objects
                if o["tag"] == "Enemy" and o["active"] and o["screen"] and self.touchable(o["screen"])]

    def placed(self, kind=None):
        return [b for b in self.buildings if b.position is not None and (kind is None or b.kind == kind)]

    def count(self, kind):
        return self.state["grid"]["counts"].get(kind, 0)

    @property
    def coins(self):
        return self.state["player"]["CoinsAmount"]

    @property
    def level(self):
        return self.state["player"]["Level"]

    @property
    def inventory(self):
        return self.state["inventory"]

    @property
    def battle(self):
        return self.state["battle"]

    @property
    def panels(self):
        return self.state["panels"]

    def catalogue(self, kind):
        for e in self.state["catalogue"]:
            if e["ProducibleType"] == kind:
                return e
        raise KeyError(kind)

    # -- widgets ---------------------------------------------------------------------------------
    def widget(self, path):
        """Screen point of the first active object on that path, or None."""
        for o in self.by_path.get(path, []):
            if o["active"] and o["screen"]:
                return o["screen"]
        return None

    def widgets(self, path):
        return [o["screen"] for o in self.by_path.get(path, []) if o["active"] and o["screen"]]

    def widget_ending(self, prefix, suffix):
        for o in self.objects:
            if o["active"] and o["screen"] and o["path"].startswith(prefix) and o["path"].endswith(suffix):
                return o["screen"]
        return None

    def text_widget(self, prefix, text):
        for o in self.objects:
            if o["active"] and o["screen"] and o["path"].startswith(prefix) and o.get("text") == text:
                return o["screen"]
        return None

    def touchable(self, point):
        """A point on the farm that no heads-up widget covers."""
        if not point:
            return False
        x, y = point
        w, h = self.width, self.height
        if not (30 <= x <= w - 30 and 30 <= y <= h - 30):
            return False
        if x < 540 and y < 210:  # level, coins and the mute toggle
            return False
        if x > w - 460 and y < 120:  # battle countdown
            return False
        if x > w - 340 and y > h - 200:  # edit and build buttons
            return False
        return True
