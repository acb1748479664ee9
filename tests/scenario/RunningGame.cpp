/*
 * Starts the game as a child process with one end of a socket pair as its standard input and two
 * temporary files as its output, then drives it from the test. Script text goes in through the
 * socket; dumps come back as files that are polled for. A child can be reaped only once, so
 * whichever method collects its status sets exited_, and the others check that flag before they
 * wait or signal.
 */
#include "scenario/RunningGame.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace scenario {
namespace fs = std::filesystem;

RunningGame::RunningGame(const std::vector<std::string>& args) {
    // The process id keeps parallel test processes apart and the counter keeps games within one
    // process apart: the second game of process 812 writes to running-812-2.out and
    // running-812-2.err.
    static std::atomic<int> started{0};
    const std::string base = (fs::path(OATVALE_TEST_TMP) / ("running-" + std::to_string(getpid()) + "-" +
                                                            std::to_string(++started)))
                                 .string();
    fs::create_directories(OATVALE_TEST_TMP);
    outPath_ = base + ".out";
    errPath_ = base + ".err";
    // A socket rather than a pipe: sending to a game that already ended fails instead of raising
    // SIGPIPE in the test.
    int ends[2];
    // Close-on-exec keeps the test's end out of the game, where a copy would stop it from ever
    // seeing its input end. The dup2 copy at descriptor 0 does not inherit the flag.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("no socket pair");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all{OATVALE_BIN, "--headless", "--script", "-"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `all`, which must stay unchanged until the spawn.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, OATVALE_BIN, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    input_ = ends[0];
    // The destructor does not run when a constructor throws, so the socket is closed here.
    if (rc != 0) {
        ::close(input_);
        throw std::runtime_error("cannot start " + std::string(OATVALE_BIN));
    }
}

RunningGame::~RunningGame() {
    if (input_ >= 0) ::close(input_);
    if (!exited_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    fs::remove(outPath_);
    fs::remove(errPath_);
}

void RunningGame::Send(const std::string& lines) {
    size_t done = 0;
    while (done < lines.size()) {
        const ssize_t n = ::send(input_, lines.data() + done, lines.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;  // the game is gone; Finish tells how it ended
        done += static_cast<size_t>(n);
    }
}

bool RunningGame::WaitForFile(const std::string& path) {
    // Bounded only so that a game that hangs fails the test instead of stalling it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(path)) {
        if (exited_) return false;
        int status = 0;
        // With WNOHANG this gives 0 while the game still runs.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            status_ = status;
            return false;
        }
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

nlohmann::json RunningGame::AwaitDump(const std::string& path) {
    // The game may write the file and exit between WaitForFile's two checks, so a false result is
    // checked against the disk once more.
    if (!WaitForFile(path) && !fs::exists(path)) return nullptr;
    // The file exists while it is being written; it is whole once it parses.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        nlohmann::json parsed = nlohmann::json::parse(ReadFile(path), nullptr, false);
        if (!parsed.is_discarded()) return parsed;
        if (std::chrono::steady_clock::now() > deadline) return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void RunningGame::Kill() {
    if (exited_ || pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status_, 0);
    exited_ = true;
}

RunResult RunningGame::Finish() {
    // Closing comes before the wait, since the end of input is what ends the script.
    if (input_ >= 0) ::close(input_);
    input_ = -1;
    if (!exited_) ::waitpid(pid_, &status_, 0);
    exited_ = true;
    RunResult r;
    // An exit code of 3 stays 3; a game ended by SIGKILL (9) gives 137.
    r.exitCode = WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
    r.stdoutText = ReadFile(outPath_);
    r.stderrText = ReadFile(errPath_);
    return r;
}

}  // namespace scenario
