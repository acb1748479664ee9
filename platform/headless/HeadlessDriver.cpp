/*
 * Drives the engine one step per call, feeding it the frame's touches, and renders the scene only
 * when a screenshot is requested.
 */
#include "platform/headless/HeadlessDriver.h"

#include "engine/Input.h"
#include "engine/StateDump.h"

namespace platform {

HeadlessDriver::HeadlessDriver(engine::Engine& engine, double dt, std::unique_ptr<engine::Renderer> renderer)
    : engine_(engine), dt_(dt), renderer_(std::move(renderer)) {}

bool HeadlessDriver::RunFrame(const std::vector<engine::Touch>& touches) {
    // The touches go in first so that the engine step below runs with this frame's input, not the
    // last one's.
    engine::Input::SetFrameTouches(touches);
    engine_.RunFrame(dt_);
    return true;
}

void HeadlessDriver::Pause(bool paused) { engine_.SendApplicationPause(paused); }

void HeadlessDriver::Screenshot(const std::string& path) {
    renderer_->Render(engine_.GetScene());
    renderer_->WriteScreenshot(path);
}

void HeadlessDriver::Dump(const std::string& path) { engine::StateDump::Write(engine_.GetScene(), path); }

}  // namespace platform
