#pragma once
#include <memory>

#include "platform/LaunchOptions.h"
#include "platform/StartupBackend.h"
#include "platform/sdl/AudioModule.h"
#include "platform/sdl/GraphicsModule.h"
#include "platform/sdl/TextRasterizer.h"

namespace platform {

// The desktop window: the real clock, sound, and frames played live from the mouse, its wheel and
// fingers. The window and the renderer come from the graphics module, the sound from the audio
// module, each loaded beside other start-up work.
class WindowBackend final : public StartupBackend {
public:
    // The options outlive this.
    explicit WindowBackend(const LaunchOptions& options) : options_(options) {}

    std::string DefaultDataFolder() const override;
    void ShowProblem(const std::string& message) override;
    engine::WallClock::Mode ClockMode() const override { return engine::WallClock::Mode::RealTime; }
    bool PlaysSound() const override { return true; }
    void BeforeEngine() override;
    std::optional<int> EngineMade(engine::Engine& engine) override;
    std::optional<int> Open(engine::Engine& engine) override;
    void Built(engine::Engine& engine) override;
    FrameSink& Sink() override { return *window_; }
    bool PlayLive(std::optional<int64_t> frames) override;
    void Close() override;

private:
    const LaunchOptions& options_;
    GraphicsModule graphics_;  // the window's and the renderer's code
    std::unique_ptr<TextRasterizer> textMeasure_;
    std::unique_ptr<AudioModule> audio_;
    std::unique_ptr<FrameSink> window_;
};

}  // namespace platform
