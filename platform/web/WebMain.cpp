// The oatvale page's program: the page (oatvale-pre.js) turns its address's query into the same
// command line as the desktop game's, has the browser storage read back, and calls this.
#include <cstdio>
#include <exception>
#include <memory>

#include "platform/CommandLine.h"
#include "platform/web/WebGame.h"

int main(int argc, char** argv) {
    platform::LaunchOptions options;
    std::optional<platform::Script> script;
    if (const auto stop = platform::CommandLine::Read(argc, argv, options, script)) return *stop;
    // The frame loop outlives main: the game stays for the page's whole life.
    static std::unique_ptr<platform::WebGame> game;
    game = std::make_unique<platform::WebGame>(std::move(options), std::move(script));
    try {
        return game->Start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "oatvale: %s\n", e.what());
        return 1;
    }
}
