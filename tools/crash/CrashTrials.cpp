// oatvale-crash-trials: proves that no crash and no failing disk loses the farm.
//
//   oatvale-crash-trials --game PATH --work DIR [--trials N] [--fail-lib PATH] [--seed S]
//
// Kill trials: the game starts headless on a farm, saves (the pause notification, the saves of a
// battle, the start and end of a rewarded advertisement, or the autosaves after two changes), and
// is killed with SIGKILL at a random moment around that save. Late kills: killed 15 s of game time
// after a change, the save must hold it. Write-failure trials: with the failing-writes library
// preloaded, one step of the save (open, write, sync, close, rename) fails in turn. After each
// trial the save on disk must load and be the farm before the saves or the farm after one of
// them. Prints the counts and exits 1 if any save was lost or mixed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/FileStore.h"
#include "game/save/SerialisationManager.h"
#include "platform/PosixFileStore.h"
#include "tools/SaveFileTool.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string game;
    std::string work;
    std::string failLib;
    int trials = 1000;
    unsigned seed = 1;
};

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A level-1 farm with something in every kind of record: beds growing, trees bearing, an inventory.
std::string FarmSave(double timeTillBattle = 40000, const std::string& timeSaved = "2026-01-01T09:00:00.0000000") {
    std::string buildings;
    auto add = [&](const std::string& id, int type, int x, int z, const std::string& states) {
        if (!buildings.empty()) buildings += ",";
        buildings += R"({"Draggable":{"Id":")" + id + R"(","Type":)" + std::to_string(type) +
                     R"(,"Position":{"x":)" + std::to_string(x) + R"(,"y":0,"z":)" + std::to_string(z) +
                     R"(},"Rotation":{"x":0,"y":0,"z":0,"w":1},"Level":0},"ProducibleStates":[)" + states + "]}";
    };
    auto state = [](const std::string& id, int type, double totalTime) {
        return R"({"Id":")" + id + R"(","Type":)" + std::to_string(type) + R"(,"TotalTime":)" +
               std::to_string(totalTime) + R"(,"IsReady":false,"IsWaiting":false})";
    };
    add("00000000-0000-4000-8000-000000000001", 0, 15, 15, "");
    for (int i = 0; i < 5; ++i)
        add("00000000-0000-4000-8000-00000000001" + std::to_string(i), 1, 4 + 3 * i, 4,
            state("00000000-0000-4000-8000-00000000002" + std::to_string(i), i % 4, 5.0 * i));
    add("00000000-0000-4000-8000-000000000031", 2, 4, 22, state("00000000-0000-4000-8000-000000000032", 6, 30));
    add("00000000-0000-4000-8000-000000000041", 3, 9, 22, state("00000000-0000-4000-8000-000000000042", 7, 12));
    const std::string json = R"({"ObjectOnGridSaveData":[)" + buildings +
                             R"(],"PlayerProgress":{"XPAmount":40,"CoinsAmount":800},)"
                             R"("Inventory":{"InventoryItemsSaveData":[{"Key":"Corn","Value":12},{"Key":"Apple","Value":3}]},)"
                             R"("TimeTillBattle":)" + std::to_string(timeTillBattle) +
                             R"(,"TimeSaved":")" + timeSaved + R"("})";
    const std::vector<uint8_t> bytes = oatvale::SerialisationManager::Encode(oatvale::SaveFileTool::FromText(json));
    return std::string(bytes.begin(), bytes.end());
}

struct Trial {
    fs::path dir;
    fs::path save() const { return dir / "saves" / "oatvaleSave.oatvale"; }
};

Trial PrepareTrial(const Options& o, const std::string& name, const std::string& farm, const std::string& script) {
    Trial t{fs::path(o.work) / name};
    fs::remove_all(t.dir);
    fs::create_directories(t.dir / "saves");
    WriteBytes(t.save(), farm);
    WriteBytes(t.dir / "script.txt", script);
    return t;
}

// Starts the game on a trial's folder; extraEnv is added to the environment, extraArgs to its
// command line.
pid_t StartGame(const Options& o, const Trial& t, const std::vector<std::string>& extraEnv,
                const std::vector<std::string>& extraArgs = {}) {
    const std::string dataDir = t.dir.string(), script = (t.dir / "script.txt").string(),
                      log = (t.dir / "game.log").string();
    std::vector<std::string> args{o.game, "--headless", "--data-dir", dataDir, "--script", script,
                                  "--now", "2026-01-01T10:00:00", "--seed", "1"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (pid == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        for (const std::string& e : extraEnv) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(o.game.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

enum class Outcome { Before, After, Mixed, Lost };

// The record tree of a save with the productions' Ids left out: a production that starts anew
// (a tree after its battle) draws a fresh Id from the system's entropy in every run.
nlohmann::json Comparable(const std::string& bytes) {
    const auto data = oatvale::SerialisationManager::Decode(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (!data) return nullptr;
    nlohmann::json tree = nlohmann::json::parse(oatvale::SaveFileTool::ToText(*data));
    for (auto& record : tree["ObjectOnGridSaveData"])
        if (record.is_object() && record["ProducibleStates"].is_array())
            for (auto& state : record["ProducibleStates"])
                if (state.is_object()) state.erase("Id");
    return tree;
}

Outcome Judge(const Trial& t, const std::string& before, const std::vector<std::string>& afters) {
    if (!fs::exists(t.save())) return Outcome::Lost;
    std::string whyNot;
    if (!oatvale::SerialisationManager::LoadFile(t.save(), &whyNot)) return Outcome::Lost;
    const std::string bytes = ReadBytes(t.save());
    if (bytes == before) return Outcome::Before;
    const nlohmann::json comparable = Comparable(bytes);
    for (const std::string& after : afters)
        if (bytes == after || comparable == Comparable(after)) return Outcome::After;
    return Outcome::Mixed;
}

// The environment that preloads the failing-writes library; a sanitised game wants its runtime
// first among the libraries, and the preloaded one is harmless to it.
std::vector<std::string> PreloadEnv(const Options& o, std::vector<std::string> extra) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    extra.push_back("LD_PRELOAD=" + o.failLib);
    extra.push_back(std::string("ASAN_OPTIONS=verify_asan_link_order=0") + (asan ? std::string(":") + asan : ""));
    return extra;
}

// Saves once and ends in the same frame, so the second save at the end writes the same bytes.
const char* kSaveAndQuit = "frames 3\npause\nquit\n";
// Saves once, then runs on until killed.
const char* kSaveAndRunOn = "frames 3\npause\nframes 1000000\n";
// The apple tree improved through the rewarded advertisement: a save as it begins and another
// once the reward is earned.
const char* kWatchAdAndRunOn = "frames 3\ntap-object GridManager/AppleTree\nframes 2\n"
                               "tap-object \"Canvas/LevelPanel(Clone)/RewardedImproveButton\"\nframes 1000000\n";
// The apple tree improved for coins, and the pear tree 6 s later: two autosaves, and no other save.
const char* kImproveApples = "frames 3\ntap-object GridManager/AppleTree\nframes 2\n"
                             "tap-object \"Canvas/LevelPanel(Clone)/ImproveButton\"\n";
const std::string kImproveTwiceAndRunOn = std::string(kImproveApples) +
                                          "wait 6\ntap-object GridManager/PearTree\nframes 2\n"
                                          "tap-object \"Canvas/LevelPanel(Clone)/ImproveButton\"\nframes 1000000\n";

// Kills the game at random moments around the saves its script makes (the first `saves` of them).
// Answers the number of lost or mixed saves, or a large negative number when the trials could not
// be set up.
int KillTrials(const Options& o, const std::string& moment, const std::string& before, const std::string& script,
               int saves, int trials, std::mt19937& random) {
    // Every state the saves leave, and when the first and last land after the start: from a run
    // that is not killed until they all have. With the failing-writes library preloaded (failing
    // nothing) each save is kept as it is put in place; without it only the last change is seen.
    const Trial reference = PrepareTrial(o, "reference", before, script);
    const fs::path keptDir = reference.dir / "kept";
    fs::create_directories(keptDir);
    const bool keeping = !o.failLib.empty();
    if (saves > 1 && !keeping) {
        std::cerr << "the trials around the " << moment << " need --fail-lib to learn each of its saves\n";
        return -1000000;
    }
    const auto keptFiles = [&] {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(keptDir))
            if (entry.path().filename().string().starts_with("save-")) files.push_back(entry.path());
        return files;
    };
    const auto keptCount = [&] { return static_cast<int>(keptFiles().size()); };
    const auto started = Clock::now();
    const pid_t probe =
        StartGame(o, reference, keeping ? PreloadEnv(o, {"OATVALE_KEEP_SAVES=" + keptDir.string()}) : std::vector<std::string>{});
    std::chrono::microseconds firstAt{0};
    const auto done = [&] {
        const bool changed = ReadBytes(reference.save()) != before;
        if (changed && firstAt.count() == 0)
            firstAt = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
        return changed && (!keeping || keptCount() >= saves);
    };
    while (!done() && Clock::now() - started < std::chrono::seconds(60))
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    const auto lastAt = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    // Kills land up to twice that late: a save the game makes in that time (a battle saves every
    // few seconds of play until it ends) is learned too, or a kill after it would look mixed.
    if (keeping)
        while (Clock::now() - started < 3 * lastAt && Clock::now() - started < std::chrono::seconds(60))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    kill(probe, SIGKILL);
    Wait(probe);
    std::vector<std::string> afters{ReadBytes(reference.save())};
    if (keeping)
        for (const fs::path& file : keptFiles()) afters.push_back(ReadBytes(file));
    if (afters.front() == before || (keeping && keptCount() < saves)) {
        std::cerr << "the reference run for the " << moment << " did not save " << saves << " time(s); see "
                  << (reference.dir / "game.log") << "\n";
        return -1000000;
    }

    int counts[4] = {};
    std::uniform_int_distribution<long> delay(firstAt.count() / 2, 2 * lastAt.count());
    for (int i = 0; i < trials; ++i) {
        const Trial t = PrepareTrial(o, "kill", before, script);
        const pid_t pid = StartGame(o, t, {});
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(pid, SIGKILL);
        Wait(pid);
        const Outcome outcome = Judge(t, before, afters);
        ++counts[static_cast<int>(outcome)];
        if (outcome == Outcome::Mixed || outcome == Outcome::Lost) {
            const fs::path kept = fs::path(o.work) / ("bad-kill-" + std::to_string(i));
            fs::remove_all(kept);
            fs::rename(t.dir, kept);
        }
    }
    std::cout << "kill trials around the " << moment << ": " << trials << " (saves land "
              << firstAt.count() / 1000.0 << " to " << lastAt.count() / 1000.0 << " ms after the start)\n"
              << "  before the save: " << counts[0] << "\n  after the save: " << counts[1]
              << "\n  mixed: " << counts[2] << "\n  lost: " << counts[3] << "\n";
    return counts[2] + counts[3];
}

// Kills the game the moment it has played 15 s past improving the apple tree (the dump it writes
// then is the signal); the save must hold the improvement. The frames are a tenth of the usual
// step, so that those 15 s give the writer thread some real time too (a phone has all of it).
// Answers the number of kills that lost the change.
int LateKillTrials(const Options& o, const std::string& before, int trials) {
    const fs::path marker = fs::path(o.work) / "late" / "played-on.json";
    const std::string script = std::string(kImproveApples) + "wait 15\ndump " + marker.string() + "\nframes 1000000\n";
    int kept = 0, lost = 0;
    double slowestMs = 0;
    for (int i = 0; i < trials; ++i) {
        const Trial t = PrepareTrial(o, "late", before, script);
        const auto started = Clock::now();
        const pid_t pid = StartGame(o, t, {}, {"--dt", "0.0016666667"});
        while (!fs::exists(marker) && Clock::now() - started < std::chrono::seconds(60))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        slowestMs = std::max(slowestMs, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        kill(pid, SIGKILL);
        Wait(pid);
        const nlohmann::json save = Comparable(ReadBytes(t.save()));
        bool improved = false;
        if (save.is_object())
            for (const auto& record : save["ObjectOnGridSaveData"])
                if (record["Draggable"]["Type"] == 2 && record["Draggable"]["Level"] == 1) improved = true;
        ++(improved ? kept : lost);
        if (!improved) {
            const fs::path keptDir = fs::path(o.work) / ("bad-late-" + std::to_string(i));
            fs::remove_all(keptDir);
            fs::rename(t.dir, keptDir);
        }
    }
    std::cout << "kills 15 s after a change: " << trials << " (killed up to " << slowestMs
              << " ms after the start)\n  change kept: " << kept << "\n  change lost: " << lost << "\n";
    return lost;
}

int Usage() {
    std::cerr << "usage: oatvale-crash-trials --game PATH --work DIR [--trials N] [--fail-lib PATH] [--seed S]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    engine::FileStore::Install(std::make_unique<platform::PosixFileStore>());
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string v = argv[++i];
        if (a == "--game") o.game = v;
        else if (a == "--work") o.work = v;
        else if (a == "--fail-lib") o.failLib = v;
        else if (a == "--trials") o.trials = std::atoi(v.c_str());
        else if (a == "--seed") o.seed = static_cast<unsigned>(std::atoi(v.c_str()));
        else return Usage();
    }
    if (o.game.empty() || o.work.empty() || o.trials < 0) return Usage();
    fs::create_directories(o.work);
    o.work = fs::absolute(o.work).string();

    const std::string before = FarmSave();
    int bad = 0;
    std::mt19937 random(o.seed);
    // The pause notification's save, and the saves of a battle that starts on the first frame
    // (no turrets: the slimes bring the farm down in about 45 s): one every 10 s of the fight,
    // then the one at its end.
    bad += KillTrials(o, "pause save", before, kSaveAndRunOn, 1, o.trials, random);
    // Several saves are learnt only with the failing-writes library (as for the advertisement's).
    if (!o.failLib.empty())
        bad += KillTrials(o, "battle saves", FarmSave(1), "frames 1000000\n", 5, o.trials / 4, random);
    // Saved just now, so the tree is not ripe and a tap on it opens its level panel.
    if (!o.failLib.empty()) {
        bad += KillTrials(o, "advertisement saves", FarmSave(40000, "2026-01-01T10:00:00.0000000"), kWatchAdAndRunOn, 2,
                          o.trials / 4, random);
        bad += KillTrials(o, "autosaves", FarmSave(40000, "2026-01-01T10:00:00.0000000"), kImproveTwiceAndRunOn, 2,
                          o.trials / 4, random);
    }
    bad += LateKillTrials(o, FarmSave(40000, "2026-01-01T10:00:00.0000000"), o.trials / 4);
    if (bad < 0) return 1;


    if (!o.failLib.empty()) {
        std::cout << "write-failure trials:\n";
        for (const char* step : {"open", "write", "fsync", "close", "rename"}) {
            const Trial t = PrepareTrial(o, std::string("fail-") + step, before, kSaveAndQuit);
            const int rc = Wait(StartGame(o, t, PreloadEnv(o, {std::string("OATVALE_FAIL_STEP=") + step})));
            // Only the farm before the failed save will do.
            const bool keptOld = Judge(t, before, {}) == Outcome::Before;
            const std::string log = ReadBytes(t.dir / "game.log");
            // The failure must be reported, never passed off as a save.
            const bool reported = log.find("Cannot ") != std::string::npos;
            bool leftovers = false;
            for (const auto& entry : fs::directory_iterator(t.dir / "saves"))
                if (entry.path().filename() != "oatvaleSave.oatvale") leftovers = true;
            std::cout << "  " << step << ": " << (keptOld ? "previous save kept" : "SAVE CHANGED OR LOST")
                      << (reported ? ", failure logged" : ", FAILURE NOT LOGGED")
                      << (leftovers ? ", TEMPORARY FILE LEFT" : "") << " (exit " << rc << ")\n";
            if (!keptOld || !reported || leftovers) ++bad;
        }
    }
    std::cout << "lost or mixed saves: " << bad << "\n";
    return bad == 0 ? 0 : 1;
}
