/*
 * Ties a windowless run together: Open builds the driver that steps the engine by the options'
 * fixed dt and hands it a renderer chosen from the run's options and script.
 */
#include "platform/headless/HeadlessBackend.h"

#include "engine/PlatformServices.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/NullRenderer.h"

namespace platform {

HeadlessBackend::HeadlessBackend(const LaunchOptions& options, const std::optional<Script>& script)
    : options_(options), script_(script) {}

std::string HeadlessBackend::DefaultDataFolder() const { return engine::PlatformServices::DefaultDataFolder(); }

bool HeadlessBackend::WantsPictures(const LaunchOptions& options, const std::optional<Script>& script) {
    bool wants = options.screenshot.has_value();
    if (script)
        for (const auto& c : script->Commands()) wants = wants || c.kind == ScriptCommand::Kind::Screenshot;
    return wants;
}

// Both branches draw nothing; they differ only in the reason a failed screenshot reports, the
// default text standing when no picture was asked for.
std::unique_ptr<engine::Renderer> HeadlessBackend::MakeRenderer() {
    if (WantsPictures(options_, script_)) return std::make_unique<NullRenderer>("this build draws nothing");
    return std::make_unique<NullRenderer>();
}

std::optional<int> HeadlessBackend::Open(engine::Engine& engine) {
    driver_ = std::make_unique<HeadlessDriver>(engine, options_.dt, MakeRenderer());
    return std::nullopt;
}

}  // namespace platform
