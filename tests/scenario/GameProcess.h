#pragma once
// Runs the real executables for scenario tests: a fresh data folder per test, a script, the exit
// code, stderr and the state dump.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace scenario {

struct RunResult {
    int exitCode = -1;
    std::string stderrText;
    std::string stdoutText;
};

// A folder under the build's test-tmp, emptied first.
std::string FreshDir(const std::string& name);
void WriteFile(const std::string& path, const std::string& text);
std::string ReadFile(const std::string& path);

// Runs a program with arguments (no shell), capturing stdout and stderr.
RunResult Run(const std::string& program, const std::vector<std::string>& args);
// oatvale --headless with the given extra arguments.
RunResult RunGame(const std::vector<std::string>& args);
// Writes the script to dir/script.txt and runs it headless with --data-dir dir and a dump at the
// end; answers the dump (null when none was written).
nlohmann::json PlayScript(const std::string& dir, const std::string& script, std::vector<std::string> extraArgs = {},
                          RunResult* result = nullptr);
// The save file of a data folder as JSON, through oatvale-save dump.
nlohmann::json DumpSave(const std::string& dir);
std::string SavePath(const std::string& dir);
// The save of a data folder once it holds what is asked (the writer thread puts a background save
// in place in its own time), or as it is after ten seconds; null while there is none.
nlohmann::json AwaitSave(const std::string& dir, const std::function<bool(const nlohmann::json&)>& holds);


}  // namespace scenario
