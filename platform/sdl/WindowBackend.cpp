#include "platform/sdl/WindowBackend.h"

#include <cstdio>

#include "engine/PlatformServices.h"
#include "engine/audio/Audio.h"
#include "engine/render/SpriteLibrary.h"

namespace platform {

std::string WindowBackend::DefaultDataFolder() const { return engine::PlatformServices::DefaultDataFolder(); }

void WindowBackend::ShowProblem(const std::string& message) { graphics_.ShowMessage("Oatvale", message); }

void WindowBackend::BeforeEngine() { GraphicsModule::SkipComposeTable(); }

// Texts are measured with the real font in every run, so layouts never depend on whether
// pictures are drawn.
std::optional<int> WindowBackend::EngineMade(engine::Engine&) {
    textMeasure_ = std::make_unique<TextRasterizer>();
    return std::nullopt;
}

// Nothing registered needs the window or the renderer: the pictures are painted on a worker, and
// the sound module loads, while SDL and the GL driver load.
std::optional<int> WindowBackend::Open(engine::Engine& engine) {
    engine::SpriteLibrary::PaintInBackground();
    audio_ = std::make_unique<AudioModule>();
    audio_->LoadInBackground();
    std::string error;
    window_ = graphics_.OpenWindow(engine, options_.width, options_.height, error);
    if (!window_) {
        std::fprintf(stderr, "cannot open a window: %s\n", error.c_str());
        engine::SpriteLibrary::Clear();  // waits for the painting worker, which reads statics
        return 1;
    }
    return std::nullopt;
}

// Installed once the game's sounds are in, before any frame can play one.
void WindowBackend::Built(engine::Engine&) { engine::Audio::SetBackend(audio_->Open()); }

// Given a number of frames, a window still answers the mouse, its wheel and fingers.
bool WindowBackend::PlayLive(std::optional<int64_t> frames) {
    if (frames) {
        for (int64_t i = 0; i < *frames; ++i)
            if (!graphics_.RunLiveFrame(*window_)) break;
    } else {
        while (graphics_.RunLiveFrame(*window_)) {
        }
    }
    return true;
}

void WindowBackend::Close() {
    window_.reset();
    audio_.reset();
    textMeasure_.reset();
}

}  // namespace platform
