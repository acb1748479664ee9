#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/DateTime.h"

namespace platform {

// A bad command line; the message is what follows "usage: ".
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's command line (see README): how a run is set up and when it ends.
struct LaunchOptions {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> lang;
    std::optional<engine::DateTime> now;
    double dt = 1.0 / 60.0;
    std::optional<int64_t> frames;
    std::optional<std::string> script;
    std::optional<std::string> dumpState;
    int width = 1280;
    int height = 720;
    uint64_t seed = 1;
    std::optional<std::string> screenshot;
    bool help = false;  // --help: print kUsage and stop

    static constexpr const char* kUsage =
        "oatvale [--headless] [--data-dir DIR] [--lang en|ru] [--now YYYY-MM-DDTHH:MM:SS[.fffffff]]\n"
        "        [--dt SECONDS] [--frames N] [--script FILE] [--dump-state FILE] [--size WxH]\n"
        "        [--seed N] [--screenshot FILE]\n";

    static LaunchOptions Parse(const std::vector<std::string>& args);  // throws UsageError
};

}  // namespace platform
