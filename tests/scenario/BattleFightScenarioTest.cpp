// The player's part in a battle, played through the real game: taps on slimes, the health bars
// and the count of slimes left, and the result card with what it pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

#include "game/content/CombatTuning.h"
#include "scenario/Farms.h"
#include "scenario/GameProcess.h"
#include "scenario/RunningGame.h"

using nlohmann::json;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
const std::string kCard = "Canvas/BattleResultPanel(Clone)/Card/";

json Record(int n, int type, float x, float z) {
    char id[40];
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", n);
    return {{"Draggable",
             {{"Id", id}, {"Type", type}, {"Position", {{"x", x}, {"y", 0}, {"z", z}}},
              {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}, {"Level", 0}}},
            {"ProducibleStates", nullptr}};
}

void PackFarm(const std::string& dir, const json& records, int xp) {
    const json inventory = json::array({{{"Key", "Corn"}, {"Value", 100}}, {{"Key", "Wheat"}, {"Value", 40}},
                                        {{"Key", "Egg"}, {"Value", 7}}});
    scenario::PackSave(dir, {{"ObjectOnGridSaveData", records},
                             {"PlayerProgress", {{"XPAmount", xp}, {"CoinsAmount", 1000}}},
                             {"Inventory", {{"InventoryItemsSaveData", inventory}}},
                             {"TimeTillBattle", 4.0},
                             {"TimeSaved", "2026-01-01T09:00:00.0000000"}});
}

// A young farm (level 3, no turret allowed yet) a few seconds before its first battle: the house
// with corn, wheat and eggs in store, three beds and an apple tree.
json YoungFarm() {
    return json::array({Record(1, 0, 15, 15), Record(2, 1, 9, 9), Record(3, 1, 21, 21), Record(4, 1, 12, 19),
                        Record(5, 2, 19, 11)});
}

void PackYoungFarm(const std::string& dir) { PackFarm(dir, YoungFarm(), 300); }

// The same farm ten XP short of level 4 (at 400): a won battle's reward raises the level.
void PackYoungFarmNearALevel(const std::string& dir) { PackFarm(dir, YoungFarm(), 390); }

// A level 10 farm (a wave of 21) that has built no turret: the house, five beds, three trees, two
// animal farms and two generators around it.
void PackGrownFarmWithoutTurret(const std::string& dir) {
    PackFarm(dir,
             json::array({Record(1, 0, 15, 15), Record(2, 1, 9, 9), Record(3, 1, 21, 21), Record(4, 1, 12, 19),
                          Record(5, 2, 19, 11), Record(6, 1, 9, 21), Record(7, 1, 21, 9), Record(8, 3, 15, 23),
                          Record(9, 2, 23, 15), Record(10, 4, 7, 15), Record(11, 5, 15, 7), Record(12, 9, 25, 25),
                          Record(13, 10, 25, 7)}),
             4600);
}

std::vector<std::string> Args(const std::string& dir) {
    return {"--data-dir", dir, "--now", "2026-01-01T09:00:00", "--seed", "1", "--dt", "0.05",
            "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight)};
}

struct Point {
    double x, y;
};

// Slimes on the screen, clear of its edges, as the dump places them.
std::vector<Point> Slimes(const json& dump) {
    std::vector<Point> out;
    for (const auto& o : dump["objects"])
        if (o["tag"] == "Enemy" && o["active"].get<bool>() && o["screen"].is_array()) {
            const Point p{o["screen"][0].get<double>(), o["screen"][1].get<double>()};
            if (p.x > 20 && p.x < kWidth - 20 && p.y > 140 && p.y < kHeight - 20) out.push_back(p);
        }
    return out;
}

std::optional<Point> ScreenOf(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path && o["active"].get<bool>() && o["screen"].is_array())
            return Point{o["screen"][0].get<double>(), o["screen"][1].get<double>()};
    return std::nullopt;
}

std::string TextOf(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path && o.contains("text")) return o["text"];
    return "<no text at " + path + ">";
}

// A health bar just over the point (a slime moves little in a frame).
bool BarOver(const json& dump, Point p) {
    for (const auto& o : dump["objects"])
        if (o["path"] == "Canvas/HealthBar" && o["active"].get<bool>() && o["screen"].is_array()) {
            const double x = o["screen"][0], y = o["screen"][1];
            if (std::abs(x - p.x) < 30 && y < p.y && y > p.y - 90) return true;
        }
    return false;
}

bool HasPanel(const json& dump, const std::string& name) {
    const auto& panels = dump["panels"];
    return std::find(panels.begin(), panels.end(), name) != panels.end();
}

int Dead(const json& dump) {
    int n = 0;
    for (const auto& b : dump["buildings"]) n += b["IsDead"].get<bool>() ? 1 : 0;
    return n;
}

std::map<std::string, int> Inventory(const json& dump) {
    std::map<std::string, int> out;
    for (const auto& [key, value] : dump["inventory"].items())
        if (value.get<int>() != 0) out[key] = value;
    return out;
}

// A game on a packed farm (the young one unless told), zoomed out so the whole farm is in view.
class FightingGame {
public:
    explicit FightingGame(const std::string& name, void (*pack)(const std::string&) = PackYoungFarm)
        : dir(scenario::FreshDir(name)) {
        pack(dir);
        game.emplace(Args(dir));
        game->Send("frames 2\npinch 190 360 1090 360 620 360 660 360 1\n");
    }
    json Look() {
        const std::string path = dir + "/look" + std::to_string(looks++) + ".json";
        game->Send("dump " + path + "\n");
        return game->AwaitDump(path);
    }
    void Send(const std::string& lines) { game->Send(lines); }
    // Until the battle is on and the wave in view.
    json WaitForTheWave() {
        game->Send("wait 5\n");
        json v = Look();
        for (int i = 0; i < 40 && Slimes(v).empty(); ++i) {
            game->Send("wait 0.25\n");
            v = Look();
        }
        return v;
    }
    // Plays the battle out, tapping the slime nearest the house twice every 0.6 s until taps have
    // been made; answers the last look inside the battle.
    json Fight(int taps) {
        json v = Look();
        json last = v;
        double t = 0;
        while (v["battle"]["BattleInProgress"].get<bool>()) {
            last = v;
            const std::vector<Point> slimes = Slimes(v);
            const Point house = ScreenOf(v, "GridManager/MainHouse").value_or(Point{kWidth / 2.0, kHeight / 2.0});
            if (taps > 0 && !slimes.empty()) {
                taps -= 2;
                const Point s = *std::min_element(slimes.begin(), slimes.end(), [&](Point a, Point b) {
                    return std::hypot(a.x - house.x, a.y - house.y) < std::hypot(b.x - house.x, b.y - house.y);
                });
                const std::string at = std::to_string(s.x) + " " + std::to_string(s.y);
                game->Send("tap " + at + "\nwait 0.2\ntap " + at + "\nwait 0.2\n");
            } else {
                game->Send("wait 0.5\n");
            }
            t += 0.6;
            v = Look();
            if (t > 200) break;
        }
        return last;
    }

    std::string dir;
    std::optional<scenario::RunningGame> game;
    int looks = 0;
};

TEST(BattleFightScenarioTest, ATapHitsASlimeAndShowsItsHealthWhileATapOnABuildingDoesNothing) {
    FightingGame g("fight-tap");
    const json start = g.WaitForTheWave();
    ASSERT_TRUE(start["battle"]["BattleInProgress"].get<bool>());
    const float full = oatvale::CombatTuning::Slime().health;
    const float tap = oatvale::CombatTuning::Tap().damage;
    for (const auto& s : start["battle"]["slimes"]) EXPECT_EQ(s["health"].get<float>(), full);
    const std::vector<Point> slimes = Slimes(start);
    ASSERT_FALSE(slimes.empty()) << "the wave should be in view";
    EXPECT_FALSE(BarOver(start, slimes[0])) << "no bar before the slime is hit";
    EXPECT_EQ(TextOf(start, "Canvas/BattleStatsPanel/WaveCount/WaveCountText"), "6 / 6");

    // A tap beside a slime, within a finger's reach of its centre.
    g.Send("tap " + std::to_string(slimes[0].x + 12) + " " + std::to_string(slimes[0].y + 10) + "\nframes 1\n");
    const json hit = g.Look();
    std::vector<float> healths;
    for (const auto& s : hit["battle"]["slimes"]) healths.push_back(s["health"]);
    EXPECT_EQ(std::count(healths.begin(), healths.end(), full - tap), 1) << hit["battle"]["slimes"];
    EXPECT_EQ(std::count(healths.begin(), healths.end(), full), 5) << hit["battle"]["slimes"];
    EXPECT_TRUE(BarOver(hit, Slimes(hit)[0])) << "the slime hit shows its health";
    const auto& played = hit["audio"]["played"];
    EXPECT_NE(std::find(played.begin(), played.end(), "slimehit"), played.end());

    // The house in a battle opens nothing and takes no damage from the finger.
    const auto houseHealth = [](const json& dump) { return dump["buildings"][0]["health"].get<float>(); };
    const std::optional<Point> house = ScreenOf(hit, "GridManager/MainHouse");
    ASSERT_TRUE(house);
    const float before = houseHealth(hit);
    g.Send("tap " + std::to_string(house->x) + " " + std::to_string(house->y) + "\nframes 3\n");
    const json after = g.Look();
    EXPECT_FALSE(HasPanel(after, "StoragePanel(Clone)")) << after["panels"];
    EXPECT_LE(houseHealth(after), before);
    g.game->Kill();
}

// The card's figures against the dumps before the battle and after it, for a battle won by steady
// tapping and for one lost by a player who gave up after a few taps.
TEST(BattleFightScenarioTest, TheResultCardTellsWhatTheDumpShowsAndPaysTheRewardOnce) {
    struct Case {
        const char* name;
        int taps;
        bool won;
    };
    // The second player stops once two slimes are down.
    const int tapsPerSlime =
        static_cast<int>(std::ceil(oatvale::CombatTuning::Slime().health / oatvale::CombatTuning::Tap().damage));
    for (const Case c : {Case{"steady tapping", 1000, true}, Case{"a few taps, then none", 2 * tapsPerSlime, false}}) {
        SCOPED_TRACE(c.name);
        FightingGame g(std::string("fight-card-") + (c.won ? "won" : "lost"));
        g.Send("frames 1\n");
        const json before = g.Look();
        ASSERT_FALSE(before["battle"]["BattleInProgress"].get<bool>());
        g.Send("wait 4.5\n");
        const json last = g.Fight(c.taps);
        g.Send("frames 2\n");
        const json card = g.Look();
        // Still open after a tap meant for the last slime.
        g.Send("tap 640 360\nframes 2\n");
        EXPECT_TRUE(HasPanel(g.Look(), "BattleResultPanel(Clone)"));
        ASSERT_TRUE(HasPanel(card, "BattleResultPanel(Clone)")) << card["panels"];
        const json& result = card["battle"]["lastResult"];
        ASSERT_TRUE(result.is_object());
        EXPECT_EQ(result["won"].get<bool>(), c.won);

        const int wave = result["wave"], defeated = result["defeated"];
        EXPECT_EQ(wave, 6);
        // Won, every slime fell; lost, the survivors are those the last look in the battle saw (no
        // tap brought one down since).
        EXPECT_EQ(defeated, c.won ? wave : wave - last["battle"]["enemies"].get<int>());
        const int coins = card["player"]["CoinsAmount"].get<int>() - before["player"]["CoinsAmount"].get<int>();
        const int xp = card["player"]["XPAmount"].get<int>() - before["player"]["XPAmount"].get<int>();
        EXPECT_EQ(result["coins"], coins);
        EXPECT_EQ(result["xp"], xp);
        const oatvale::BattleRewardTuning& reward = oatvale::CombatTuning::Reward();
        if (c.won) {
            EXPECT_EQ(coins, wave * reward.coinsPerSlimeWon);
            EXPECT_EQ(xp, wave * reward.xpPerSlimeWon);
            EXPECT_LE(result["buildingsDestroyed"].get<int>(), 2) << "a newcomer's taps should save the young farm";
            EXPECT_EQ(TextOf(card, kCard + "TitleText"), "Victory!");
            EXPECT_EQ(TextOf(card, kCard + "RewardText"),
                      "Reward: " + std::to_string(coins) + " coins and " + std::to_string(xp) + " XP");
        } else {
            EXPECT_GT(defeated, 0);
            EXPECT_EQ(coins, 0);
            EXPECT_EQ(xp, defeated * reward.xpPerSlimeDefeatedLost);
            EXPECT_EQ(TextOf(card, kCard + "TitleText"), "The slimes won");
            EXPECT_EQ(TextOf(card, kCard + "RewardText"), "Reward: " + std::to_string(xp) + " XP");
        }
        EXPECT_EQ(TextOf(card, kCard + "SlimesText"),
                  "Slimes defeated: " + std::to_string(defeated) + " of " + std::to_string(wave));

        // Ruins: won, those the last look in the battle saw; lost, the whole farm (the battle ended
        // when nothing was left standing).
        const int ruins = c.won ? Dead(last) : static_cast<int>(last["buildings"].size());
        EXPECT_EQ(result["buildingsDestroyed"].get<int>(), ruins);
        EXPECT_EQ(TextOf(card, kCard + "BuildingsText"), "Buildings destroyed: " + std::to_string(ruins));

        // What the house lost, item by item, is what the inventory fell by.
        std::map<std::string, int> lost;
        const auto had = Inventory(before), has = Inventory(card);
        for (const auto& [key, n] : had)
            if (has.count(key) == 0 || has.at(key) < n) lost[key] = n - (has.count(key) ? has.at(key) : 0);
        const std::map<std::string, int> cardLost = result["houseLost"];
        EXPECT_EQ(cardLost, lost);
        std::string line;
        for (const auto& [key, n] : lost) line += (line.empty() ? "" : ", ") + key + " " + std::to_string(n);
        // Nothing lost, the reward comes up under the house's line, as close as the lines above
        // stand to each other; otherwise the losses stand between them.
        const auto y = [&](const char* name) { return ScreenOf(card, kCard + name).value_or(Point{0, -1000}).y; };
        const double step = y("HouseText") - y("BuildingsText");
        ASSERT_GT(step, 0);
        if (lost.empty()) {
            EXPECT_EQ(TextOf(card, kCard + "HouseText"), "The house lost nothing");
            EXPECT_FALSE(ScreenOf(card, kCard + "LossesText"));
            EXPECT_LT(y("RewardText") - y("HouseText"), 1.5 * step);
        } else {
            EXPECT_EQ(TextOf(card, kCard + "HouseText"), "The house lost:");
            EXPECT_EQ(TextOf(card, kCard + "LossesText"), line);
            EXPECT_GT(y("LossesText"), y("HouseText"));
            EXPECT_GT(y("RewardText"), y("LossesText"));
        }
        if (!c.won) EXPECT_FALSE(lost.empty()) << "the house fell and took its share";

        // Closed by a tap, then the interstitial; nothing paid a second time, and the save holds it.
        EXPECT_EQ(card["ads"]["interstitialShown"], 0);
        g.Send("wait 1\ntap 640 360\nwait 1\n");
        const json closed = g.Look();
        EXPECT_FALSE(HasPanel(closed, "BattleResultPanel(Clone)"));
        EXPECT_EQ(closed["ads"]["interstitialShown"], 1);
        g.Send("wait 4\n");
        const json later = g.Look();
        EXPECT_EQ(later["player"]["CoinsAmount"], card["player"]["CoinsAmount"]);
        EXPECT_EQ(later["player"]["XPAmount"], card["player"]["XPAmount"]);
        EXPECT_EQ(later["errors"], json::array());
        const scenario::RunResult r = g.game->Finish();
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        const json save = scenario::DumpSave(g.dir);
        EXPECT_EQ(save["PlayerProgress"]["CoinsAmount"], card["player"]["CoinsAmount"]);
        EXPECT_EQ(save["PlayerProgress"]["XPAmount"], card["player"]["XPAmount"]);
    }
}

// Taps alone must not hold a grown wave: without turrets, a steady tapper loses the battle or a
// third of the farm.
TEST(BattleFightScenarioTest, SteadyTappingWithoutTurretsDoesNotHoldAWaveOf21) {
    FightingGame g("fight-no-turret-21", PackGrownFarmWithoutTurret);
    g.Send("frames 1\n");
    const json before = g.Look();
    const int buildings = static_cast<int>(before["buildings"].size());
    ASSERT_EQ(buildings, 13) << before["errors"];
    g.Send("wait 4.5\n");
    g.Fight(10000);
    g.Send("frames 2\n");
    const json card = g.Look();
    const json& result = card["battle"]["lastResult"];
    ASSERT_TRUE(result.is_object());
    EXPECT_EQ(result["wave"], 21);
    const int ruins = result["buildingsDestroyed"];
    std::printf("wave of 21 against taps alone: %s, %d of %d buildings destroyed, %d slimes defeated\n",
                result["won"].get<bool>() ? "won" : "lost", ruins, buildings, result["defeated"].get<int>());
    EXPECT_TRUE(!result["won"].get<bool>() || ruins * 3 >= buildings) << result;
    g.game->Kill();
}

// A reward that raises the level: the card first, the level's celebration when it is closed, and
// one advertisement after that.
TEST(BattleFightScenarioTest, ALevelTheRewardReachesIsCelebratedAfterTheCardWithOneAdvertisement) {
    FightingGame g("fight-level-up", PackYoungFarmNearALevel);
    g.Send("wait 4.5\n");
    g.Fight(1000);
    g.Send("frames 2\n");
    const json card = g.Look();
    ASSERT_TRUE(card["battle"]["lastResult"]["won"].get<bool>()) << card["battle"]["lastResult"];
    EXPECT_EQ(card["player"]["XPAmount"], 390 + card["battle"]["lastResult"]["xp"].get<int>());
    EXPECT_TRUE(HasPanel(card, "BattleResultPanel(Clone)")) << card["panels"];
    EXPECT_FALSE(HasPanel(card, "LevelUpPanel(Clone)")) << card["panels"];

    g.Send("wait 1\ntap 640 360\nframes 3\n");
    const json celebration = g.Look();
    EXPECT_FALSE(HasPanel(celebration, "BattleResultPanel(Clone)")) << celebration["panels"];
    ASSERT_TRUE(HasPanel(celebration, "LevelUpPanel(Clone)")) << celebration["panels"];
    EXPECT_EQ(TextOf(celebration, "Canvas/LevelUpPanel(Clone)/Card/TitleText"), "Level 4!");
    EXPECT_EQ(celebration["ads"]["interstitialShown"], 0);

    g.Send("wait 1\ntap 640 360\nwait 2\n");
    const json after = g.Look();
    EXPECT_FALSE(HasPanel(after, "LevelUpPanel(Clone)")) << after["panels"];
    EXPECT_EQ(after["ads"]["interstitialShown"], 1);
    EXPECT_EQ(after["errors"], json::array());
    g.game->Kill();
}

}  // namespace
