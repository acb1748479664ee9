/*
 * Starts the game and the save tool as child processes and hands back what they leave: exit code,
 * captured output, state dump and save tree. PlayScript goes through RunGame to Run, which blocks
 * until the child has ended, so its files can be read straight away. AwaitSave polls DumpSave for
 * a save that appears later. A missing dump or a failed save tool is answered with a JSON null,
 * while a program that cannot be started throws.
 */
#include "scenario/GameProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace scenario {
namespace fs = std::filesystem;

std::string FreshDir(const std::string& name) {
    const fs::path dir = fs::path(OATVALE_TEST_TMP) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

// The result points into the caller's strings, which must outlive it unchanged. The closing null
// is how posix_spawn finds the end of the list.
std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Polls until found answers, or the limit passes.
std::optional<nlohmann::json> Await(std::chrono::seconds limit, const std::function<std::optional<nlohmann::json>()>& found) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Asked before the clock is checked, so even a spent limit gets one attempt.
        std::optional<nlohmann::json> value = found();
        if (value || std::chrono::steady_clock::now() > until) return value;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

RunResult Run(const std::string& program, const std::vector<std::string>& args) {
    // The process id keeps test programs running side by side off each other's files. Calls within
    // one process share the names, so they must not overlap.
    const std::string base = (fs::path(OATVALE_TEST_TMP) / ("run-" + std::to_string(getpid()))).string();
    fs::create_directories(OATVALE_TEST_TMP);
    const std::string outPath = base + ".out", errPath = base + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files rather than pipes: the child can write any amount without stalling while the parent
    // sits in waitpid.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv = Argv(program, args);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + program);
    int status = 0;
    waitpid(pid, &status, 0);
    RunResult r;
    // A child ended by a signal gets 128 plus its number, as in a shell: signal 11 gives 139.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.stdoutText = ReadFile(outPath);
    r.stderrText = ReadFile(errPath);
    fs::remove(outPath);
    fs::remove(errPath);
    return r;
}

RunResult RunGame(const std::vector<std::string>& args) {
    std::vector<std::string> all{"--headless"};
    all.insert(all.end(), args.begin(), args.end());
    return Run(OATVALE_BIN, all);
}

nlohmann::json PlayScript(const std::string& dir, const std::string& script, std::vector<std::string> extraArgs,
                          RunResult* result) {
    const std::string scriptPath = dir + "/script.txt", dumpPath = dir + "/dump.json";
    WriteFile(scriptPath, script);
    // Some tests run twice in one folder; without this, a run that dies early would hand back the
    // dump of the run before.
    fs::remove(dumpPath);
    std::vector<std::string> args{"--data-dir", dir, "--script", scriptPath, "--dump-state", dumpPath};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    const RunResult r = RunGame(args);
    // Filled before the early return, so the caller can report the exit code and stderr even when
    // there is no dump.
    if (result) *result = r;
    if (!fs::exists(dumpPath)) return nullptr;
    return nlohmann::json::parse(ReadFile(dumpPath));
}

std::string SavePath(const std::string& dir) { return dir + "/saves/oatvaleSave.oatvale"; }

nlohmann::json DumpSave(const std::string& dir) {
    const RunResult r = Run(OATVALE_SAVE_BIN, {"dump", SavePath(dir)});
    if (r.exitCode != 0) return nullptr;
    return nlohmann::json::parse(r.stdoutText);
}

nlohmann::json AwaitSave(const std::string& dir, const std::function<bool(const nlohmann::json&)>& holds) {
    const auto held = Await(std::chrono::seconds(10), [&]() -> std::optional<nlohmann::json> {
        nlohmann::json save = DumpSave(dir);
        if (save.is_null() || !holds(save)) return std::nullopt;
        return save;
    });
    // After the limit the save is read once more as it stands, so the caller's own checks can show
    // what was wrong with it.
    return held ? *held : DumpSave(dir);
}

}  // namespace scenario
