#include "scenario/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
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
        std::optional<nlohmann::json> value = found();
        if (value || std::chrono::steady_clock::now() > until) return value;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// A file being written is not yet whole JSON.
std::optional<nlohmann::json> ParsedIfWhole(const std::string& path) {
    if (!fs::exists(path)) return std::nullopt;
    nlohmann::json parsed = nlohmann::json::parse(ReadFile(path), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

}  // namespace

RunResult Run(const std::string& program, const std::vector<std::string>& args) {
    const std::string base = (fs::path(OATVALE_TEST_TMP) / ("run-" + std::to_string(getpid()))).string();
    fs::create_directories(OATVALE_TEST_TMP);
    const std::string outPath = base + ".out", errPath = base + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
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
    fs::remove(dumpPath);
    std::vector<std::string> args{"--data-dir", dir, "--script", scriptPath, "--dump-state", dumpPath};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    const RunResult r = RunGame(args);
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
    return held ? *held : DumpSave(dir);
}

GameProcess::GameProcess(const std::string& dir, const std::vector<std::string>& extraArgs) {
    // A game that has died must fail the test, not end it through a write to its pipe.
    ::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    std::vector<std::string> args{"--headless", "--data-dir", dir, "--script", "-"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    const std::string out = dir + "/game.out", err = dir + "/game.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string program = OATVALE_BIN;
    std::vector<char*> argv = Argv(program, args);
    const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    input_ = fds[1];
    if (rc != 0) {
        ::close(input_);
        input_ = -1;
        pid_ = -1;
        throw std::runtime_error("cannot start " + program);
    }
}

GameProcess::~GameProcess() {
    Kill();
    if (input_ >= 0) ::close(input_);
}

void GameProcess::Send(const std::string& lines) {
    size_t done = 0;
    while (done < lines.size()) {
        const ssize_t n = ::write(input_, lines.data() + done, lines.size() - done);
        if (n <= 0) return;  // the game has gone; what it left shows that
        done += static_cast<size_t>(n);
    }
}

nlohmann::json GameProcess::AwaitDump(const std::string& path) {
    const auto dump = Await(std::chrono::seconds(60), [&]() -> std::optional<nlohmann::json> {
        if (auto whole = ParsedIfWhole(path)) return whole;
        if (pid_ >= 0) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
            pid_ = -1;
        }
        // It has ended: the dump is there now or never.
        return ParsedIfWhole(path).value_or(nullptr);
    });
    return dump.value_or(nullptr);
}

void GameProcess::Kill() {
    if (pid_ < 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

}  // namespace scenario
