#pragma once
// A headless game that goes on while the test does other things: its script comes from the test
// through its standard input ("--script -"), as it is played.
#include <sys/types.h>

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
