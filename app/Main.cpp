// The oatvale executable: parses the command line, chooses the backends and runs the game's one
// start-up (platform/GameStartup). Exit codes: 0 done, 2 bad arguments or script (before any
// frame), 1 any other failure.
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include "engine/io/FileStore.h"
#include "engine/platform/ProcessLauncher.h"
#include "platform/CommandLine.h"
#include "platform/GameStartup.h"
#include "platform/LaunchOptions.h"
#include "platform/PosixFileStore.h"
#include "platform/Script.h"
#include "platform/desktop/PosixProcessLauncher.h"
#include "platform/headless/HeadlessBackend.h"
#ifdef OATVALE_HAS_WINDOW
#include "platform/sdl/OffscreenHeadlessBackend.h"
#include "platform/sdl/WindowBackend.h"
#endif

namespace {

#ifndef OATVALE_HAS_WINDOW
// A build without the window's libraries refuses a window once the farm would be shown.
class NoWindowBackend final : public platform::HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    engine::WallClock::Mode ClockMode() const override { return engine::WallClock::Mode::RealTime; }
    std::optional<int> Open(engine::Engine&) override {
        std::fprintf(stderr, "this build has no window; run with --headless\n");
        return 1;
    }
};
#endif

// The backends of this build, chosen here alone.
std::unique_ptr<platform::StartupBackend> ChooseBackend(const platform::LaunchOptions& options,
                                                        const std::optional<platform::Script>& script) {
#ifdef OATVALE_HAS_WINDOW
    if (options.headless) return std::make_unique<platform::OffscreenHeadlessBackend>(options, script);
    return std::make_unique<platform::WindowBackend>(options);
#else
    if (options.headless) return std::make_unique<platform::HeadlessBackend>(options, script);
    return std::make_unique<NoWindowBackend>(options, script);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    platform::LaunchOptions options;
    std::optional<platform::Script> script;
    if (const auto stop = platform::CommandLine::Read(argc, argv, options, script)) return *stop;
    try {
        // The desktop's files and helper programs.
        engine::FileStore::Install(std::make_unique<platform::PosixFileStore>());
        engine::ProcessLauncher::Install(std::make_unique<platform::PosixProcessLauncher>());
        const auto backend = ChooseBackend(options, script);
        return platform::GameStartup(options, script, *backend).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "oatvale: %s\n", e.what());
        return 1;
    }
}
