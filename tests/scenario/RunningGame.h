#pragma once
// A headless game that goes on while the test does other things: its script comes from the test
// through its standard input ("--script -"), as it is played, so a test can act on it mid-run and
// kill it the way a phone's system does, with no pause notification and no save at the end.
#include <sys/types.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scenario/GameProcess.h"

namespace scenario {

class RunningGame {
public:
    // oatvale --headless --script - with the given extra arguments.
    explicit RunningGame(const std::vector<std::string>& args);
    // Kills a game the test did not finish.
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // Script lines, each ending in a newline.
    void Send(const std::string& lines);
    // Until the file exists (a `dump` the game was sent); false if the game ended first.
    bool WaitForFile(const std::string& path);
    // The dump of a `dump FILE` line sent before, once it is whole; null if the game ends without
    // writing it.
    nlohmann::json AwaitDump(const std::string& path);
    // SIGKILL, then waits for the process to be gone.
    void Kill();
    // Ends the script and waits for the game to exit.
    RunResult Finish();

private:
    pid_t pid_ = -1;
    int input_ = -1;
    bool exited_ = false;
    int status_ = 0;  // waitpid's, once it has exited
    std::string outPath_, errPath_;
};

}  // namespace scenario
