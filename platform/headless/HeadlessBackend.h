#pragma once
#include <memory>
#include <optional>

#include "engine/Renderer.h"
#include "platform/FrameSink.h"
#include "platform/LaunchOptions.h"
#include "platform/Script.h"
#include "platform/StartupBackend.h"

namespace platform {

// A headless desktop run: game time, frames of one fixed length, and pictures only when the run
// asks for one (a screenshot flag or script line). This build's headless run draws nothing.
class HeadlessBackend : public StartupBackend {
public:
    // The options and the script outlive this.
    HeadlessBackend(const LaunchOptions& options, const std::optional<Script>& script);

    std::string DefaultDataFolder() const override;
    engine::WallClock::Mode ClockMode() const override { return engine::WallClock::Mode::GameTime; }
    std::optional<int> Open(engine::Engine& engine) override;
    FrameSink& Sink() override { return *driver_; }
    void Close() override { driver_.reset(); }

    // Whether the run takes pictures.
    static bool WantsPictures(const LaunchOptions& options, const std::optional<Script>& script);

protected:
    // The renderer of the run's pictures, made before the scene is built.
    virtual std::unique_ptr<engine::Renderer> MakeRenderer();

    const LaunchOptions& options_;
    const std::optional<Script>& script_;

private:
    std::unique_ptr<FrameSink> driver_;
};

}  // namespace platform
