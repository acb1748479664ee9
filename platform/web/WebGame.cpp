#include "platform/web/WebGame.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "engine/Screen.h"
#include "engine/audio/Audio.h"
#include "engine/io/FileStore.h"
#include "game/content/GameSetup.h"
#include "platform/PosixFileStore.h"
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
    : options_(std::move(options)), script_(std::move(script)), startup_(options_, script_, *this) {}

WebGame::~WebGame() = default;

engine::WallClock::Mode WebGame::ClockMode() const {
    return script_ ? engine::WallClock::Mode::GameTime : engine::WallClock::Mode::RealTime;
}

std::optional<int> WebGame::EngineMade(engine::Engine& engine) {
    textMeasure_ = std::make_unique<TextRasterizer>();
    window_ = std::make_unique<SdlWindowDriver>(engine, options_.width, options_.height);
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
        oatvale::GameSetup::UsePageServices();
    }
    return std::nullopt;
}

void WebGame::Built(engine::Engine& engine) {
    storage_ = std::make_unique<BrowserStorage>(engine::PlatformServices::DataFolder());
    if (script_) scriptSink_ = std::make_unique<WebScriptSink>(engine, *window_, options_.dt);
}

FrameSink& WebGame::Sink() { return *scriptSink_; }

// Script points are canvas pixels, whatever size the page gave the canvas.
int WebGame::ScriptHeight(int) const { return engine::Screen::Height(); }

void WebGame::Saved() { storage_->Sync(); }

void WebGame::Ended(int code) {
    window_->Present();
    PageBridge::Print("oatvale-script-end " + std::to_string(code));
}

void WebGame::Close() {
    scriptSink_.reset();
    window_.reset();
    textMeasure_.reset();
}

int WebGame::Start() {
    // The page's files: emscripten's file system, copied to the browser's storage.
    engine::FileStore::Install(std::make_unique<PosixFileStore>());
    if (const auto stop = startup_.Start()) return *stop;
    if (script_) return startup_.Play();

    live = this;
    emscripten_set_visibilitychange_callback(this, false, &WebGame::OnVisibility);
    emscripten_set_main_loop_arg(&WebGame::LoopFrame, this, 0, false);
    return 0;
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
    if (!PageBridge::StorageFailed()) return;
    oatvale::GameSetup::ShowNoSaveNotice(startup_.GetEngine().GetScene());
}

void WebGame::SaveBeforeLeaving() {
    if (hidden_) return;  // saved and mirrored as it was hidden
    oatvale::GameSetup::SaveBeforeLeaving(startup_.GetEngine().GetScene());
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
