#include "platform/web/WebGame.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "engine/Screen.h"
#include "engine/WallClock.h"
#include "engine/ads/AdvertisingService.h"
#include "engine/audio/Audio.h"
#include "engine/notifications/LocalNotificationService.h"
#include "game/content/GameSetup.h"
#include "game/session/GameManager.h"
#include "game/save/SerialisationManager.h"
#include "game/services/ads/HouseAdvertising.h"
#include "game/services/notifications/DesktopNotificationService.h"
#include "game/ui/UIManager.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/sdl/SdlMixerAudio.h"
#include "platform/sdl/SdlWindowDriver.h"
#include "platform/sdl/TextRasterizer.h"
#include "platform/web/PageBridge.h"
#include "platform/web/WebScriptSink.h"

namespace platform {
namespace {
WebGame* live = nullptr;
}  // namespace

WebGame::WebGame(LaunchOptions options, std::optional<Script> script)
    : options_(std::move(options)), script_(std::move(script)) {}

WebGame::~WebGame() = default;

// A page has one thread: the advertisements load at once instead of on a worker, and nothing
// presents notifications on a desktop (the page cannot while it is hidden).
void WebGame::InstallLiveServices() {
    auto ads = oatvale::HouseAdvertising::DefaultOptions();
    ads.loadOnWorker = false;
    engine::AdvertisingService::Install(std::make_unique<oatvale::HouseAdvertising>(std::move(ads)));
    auto notifications = oatvale::DesktopNotificationService::DefaultOptions();
    notifications.showOnDesktop = false;
    engine::LocalNotificationService::Install(
        std::make_unique<oatvale::DesktopNotificationService>(std::move(notifications)));
}

int WebGame::Start() {
    engine::PlatformServices::Configure(options_.dataDir.value_or(BrowserStorage::kFolder),
                                        options_.lang.value_or(engine::PlatformServices::SystemLanguage()));
#ifdef NDEBUG
    engine::Log::SetEchoDebug(false);
#endif
    // A script runs in game time, as headless runs do; the live page follows the real clock.
    engine::WallClock::Start(script_ ? engine::WallClock::Mode::GameTime : engine::WallClock::Mode::RealTime,
                             options_.now.value_or(engine::DateTime::LocalNow()));
    engine_ = std::make_unique<engine::Engine>(engine::Engine::Config{options_.seed, options_.width, options_.height});
    textMeasure_ = std::make_unique<TextRasterizer>();
    window_ = std::make_unique<SdlWindowDriver>(*engine_, options_.width, options_.height);
    if (!window_->Ok()) {
        std::fprintf(stderr, "cannot open the canvas: %s\n", window_->Error().c_str());
        PageBridge::ShowProblem("This browser cannot show Oatvale: it needs WebGL 2.");
        return 1;
    }
    // SDL gave the canvas all the device's pixels; the scene is built for the capped buffer.
    if (PageBridge::FitCanvas()) window_->UpdateScreenSize();
    if (!script_) {
        audio_ = std::make_unique<SdlMixerAudio>();
        engine::Audio::SetBackend(audio_.get());
        InstallLiveServices();
    }
    oatvale::GameSetup::Register(engine_->GetScene());
    engine_->GetScene().Build();
    storage_ = std::make_unique<BrowserStorage>(engine::PlatformServices::DataFolder());
    if (script_) return RunScript();

    live = this;
    emscripten_set_visibilitychange_callback(this, false, &WebGame::OnVisibility);
    emscripten_set_main_loop_arg(&WebGame::LoopFrame, this, 0, false);
    return 0;
}

int WebGame::RunScript() {
    WebScriptSink sink(*engine_, *window_, options_.dt);
    int code = 0;
    try {
        // Script points are canvas pixels, whatever size the page gave the canvas.
        ScriptRunner runner(*script_, sink, engine::Screen::Height());
        runner.Run(options_.frames);
    } catch (const ScriptRunError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        code = 1;
    } catch (const ScriptError& e) {  // a clock line that would leave the clock's years
        std::fprintf(stderr, "%s\n", e.what());
        code = 2;
    }
    // The end of a run is the app going to the background.
    sink.Pause(true);
    storage_->Sync();
    if (const auto& why = oatvale::SerialisationManager::FirstFailure()) {
        std::fprintf(stderr, "the farm could not be saved: %s\n", why->c_str());
        code = 1;
    }
    try {
        if (options_.dumpState) sink.Dump(*options_.dumpState);
        if (options_.screenshot) sink.Screenshot(*options_.screenshot);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        code = 1;
    }
    window_->Present();
    PageBridge::Print("oatvale-script-end " + std::to_string(code));
    return code;
}

void WebGame::LoopFrame(void* game) { static_cast<WebGame*>(game)->Frame(); }

void WebGame::Frame() {
    if (hidden_) return;
    const double start = emscripten_get_now();
    try {
        // A resize or a new pixel ratio (the phone turned, the page zoomed, the window moved to
        // another screen) sizes the buffer anew, which clears it.
        if (PageBridge::FitCanvas()) {
            window_->UpdateScreenSize();
            window_->PictureLost();
        }
        window_->RunLiveFrame();
        PageBridge::CountFrame(window_->DrewLastFrame());
        storage_->SyncIfChanged();
        ShowStorageProblem();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("frame: ") + e.what());
    }
    const double spent = emscripten_get_now() - start;
    if (firstFrame_) {
        firstFrame_ = false;
        PageBridge::FirstFrameShown();
        return;  // the first frame builds caches; it is not a measure of the others
    }
    ++timedFrames_;
    timedTotalMs_ += spent;
    timedWorstMs_ = std::max(timedWorstMs_, spent);
    if (timedFrames_ == 60) {
        PageBridge::PublishFrameTimes(timedFrames_, timedTotalMs_ / timedFrames_, timedWorstMs_);
        timedFrames_ = 0;
        timedTotalMs_ = timedWorstMs_ = 0;
    }
}

// Looked at twice a second: a reload of the scene takes the line away, and this brings it back.
void WebGame::ShowStorageProblem() {
    if (--framesToStorageLook_ > 0) return;
    framesToStorageLook_ = 30;
    if (!PageBridge::StorageFailed() || !oatvale::GameManager::StringCollection) return;
    if (auto* ui = engine_->GetScene().FindComponentOfType<oatvale::UIManager>())
        ui->ShowNoSaveNotice(oatvale::GameManager::StringCollection->ProgressNotSaved());
}

void WebGame::SaveBeforeLeaving() {
    if (hidden_) return;  // saved and mirrored as it was hidden
    if (auto* manager = engine_->GetScene().FindComponentOfType<oatvale::GameManager>()) manager->SaveBeforeLeaving();
    storage_->Sync();
}

void WebGame::DumpState() {
    const std::string path = "/tmp/live-state.json";
    window_->Dump(path);
    PageBridge::PrintTextFile("oatvale-dump", path);
}

int WebGame::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* game) {
    auto& self = *static_cast<WebGame*>(game);
    if (event->hidden && !self.hidden_) {
        self.hidden_ = true;
        self.window_->Pause(true);  // the game saves
        self.storage_->Sync();
    } else if (!event->hidden && self.hidden_) {
        self.hidden_ = false;
        self.window_->Pause(false);
    }
    return 0;
}

}  // namespace platform

// The page's console (and the browser test) can ask for the state dump between frames:
// Module._oatvale_dump_state() prints "oatvale-dump <path> <json>".
extern "C" EMSCRIPTEN_KEEPALIVE void oatvale_dump_state() {
    if (platform::live) platform::live->DumpState();
}

// oatvale-pre.js calls Module._oatvale_save_now() on pagehide and freeze.
extern "C" EMSCRIPTEN_KEEPALIVE void oatvale_save_now() {
    if (!platform::live) return;
    try {
        platform::live->SaveBeforeLeaving();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("save on leaving: ") + e.what());
    }
}
