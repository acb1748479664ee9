#pragma once
#include <memory>
#include <optional>

#include "platform/GameStartup.h"
#include "platform/LaunchOptions.h"
#include "platform/Script.h"
#include "platform/StartupBackend.h"
#include "platform/web/BrowserStorage.h"

struct EmscriptenVisibilityChangeEvent;

namespace platform {

class SdlMixerAudio;
class SdlWindowDriver;
class TextRasterizer;
class WebScriptSink;

// The game in a page, started by GameStartup with the page as its backend. Live, every animation
// frame of the browser is one frame of the game, fed by the canvas's touches; the page going
// hidden is the pause notification (and the save is mirrored to the browser's storage at once),
// coming back is the resume. With a harness script the run is the headless one in fixed steps,
// drawn on the canvas when it ends.
class WebGame final : public StartupBackend {
public:
    WebGame(LaunchOptions options, std::optional<Script> script);
    ~WebGame() override;

    // Sets everything up and either starts the browser's frame loop or runs the script to its end.
    // 0 when the game runs; otherwise the exit code.
    int Start();
    // The state dump of the live game, printed to the console.
    void DumpState();
    // The page is being left (pagehide, freeze): the farm is saved and mirrored, nothing paused.
    void SaveBeforeLeaving();

    std::string DefaultDataFolder() const override { return BrowserStorage::kFolder; }
    bool KeepsFolderOnDisk() const override { return false; }
    // A script runs in game time, as headless runs do; the live page follows the real clock.
    engine::WallClock::Mode ClockMode() const override;
    std::optional<int> EngineMade(engine::Engine& engine) override;
    void Built(engine::Engine& engine) override;
    FrameSink& Sink() override;
    int ScriptHeight(int askedHeight) const override;
    void Saved() override;
    void Ended(int code) override;
    void Close() override;

private:
    static void LoopFrame(void* game);
    static int OnVisibility(int eventType, const EmscriptenVisibilityChangeEvent* event, void* game);
    void Frame();
    void ShowStorageProblem();

    LaunchOptions options_;
    std::optional<Script> script_;
    std::unique_ptr<TextRasterizer> textMeasure_;
    std::unique_ptr<SdlWindowDriver> window_;
    std::unique_ptr<SdlMixerAudio> audio_;
    std::unique_ptr<BrowserStorage> storage_;
    std::unique_ptr<WebScriptSink> scriptSink_;
    bool hidden_ = false;
    bool firstFrame_ = true;
    int framesToStorageLook_ = 0;
    // The game's own time per frame, published to the page every second.
    int timedFrames_ = 0;
    double timedTotalMs_ = 0, timedWorstMs_ = 0;
    // Last: it goes first, closing what holds on to its engine.
    GameStartup startup_;
};

}  // namespace platform
