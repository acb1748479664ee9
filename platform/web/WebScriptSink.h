#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/FrameSink.h"
#include "platform/headless/HeadlessDriver.h"

namespace platform {

class SdlWindowDriver;

// A harness script in the page: frames run in fixed steps as headless runs do (so the same script
// gives the same state dump in both builds), without drawing; a screenshot draws the canvas and
// prints the picture to the console, and a dump prints the state there too.
class WebScriptSink final : public FrameSink {
public:
    WebScriptSink(engine::Engine& engine, SdlWindowDriver& window, double dt);

    bool RunFrame(const std::vector<engine::Touch>& touches) override { return steps_.RunFrame(touches); }
    void Pause(bool paused) override { steps_.Pause(paused); }
    void Screenshot(const std::string& path) override;
    void Dump(const std::string& path) override;
    double NextFrameSeconds() const override { return steps_.NextFrameSeconds(); }

private:
    HeadlessDriver steps_;
    SdlWindowDriver& window_;
};

}  // namespace platform
