#pragma once
#include <memory>
#include <optional>

#include "engine/Engine.h"
#include "platform/headless/LaunchOptions.h"
#include "platform/headless/Script.h"
#include "platform/web/BrowserStorage.h"

struct EmscriptenVisibilityChangeEvent;

namespace platform {

class SdlMixerAudio;
class SdlWindowDriver;
class TextRasterizer;

// The game in a page. Live, every animation frame of the browser is one frame of the game, fed by
// the canvas's touches; the page going hidden is the pause notification (and the save is mirrored
// to the browser's storage at once), coming back is the resume. With a harness script the run is
// the headless one in fixed steps, drawn on the canvas when it ends.
class WebGame {
public:
    WebGame(LaunchOptions options, std::optional<Script> script);
    ~WebGame();

    // Sets everything up and either starts the browser's frame loop or runs the script to its end.
    // 0 when the game runs; otherwise the exit code.
    int Start();
    // The state dump of the live game, printed to the console.
    void DumpState();
    // The page is being left (pagehide, freeze): the farm is saved and mirrored, nothing paused.
    void SaveBeforeLeaving();

private:
    static void LoopFrame(void* game);
    static int OnVisibility(int eventType, const EmscriptenVisibilityChangeEvent* event, void* game);
    void Frame();
    int RunScript();
    void InstallLiveServices();
    void ShowStorageProblem();

    LaunchOptions options_;
    std::optional<Script> script_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<TextRasterizer> textMeasure_;
    std::unique_ptr<SdlWindowDriver> window_;
    std::unique_ptr<SdlMixerAudio> audio_;
    std::unique_ptr<BrowserStorage> storage_;
    bool hidden_ = false;
    bool firstFrame_ = true;
    int framesToStorageLook_ = 0;
    // The game's own time per frame, published to the page every second.
    int timedFrames_ = 0;
    double timedTotalMs_ = 0, timedWorstMs_ = 0;
};

}  // namespace platform
