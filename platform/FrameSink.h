#pragma once
#include <string>
#include <vector>

#include "engine/Input.h"

namespace platform {

// Where scripted or live frames go: the headless driver or the window.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    // Runs one frame with these touches (engine screen coordinates). False once the run must end
    // (the window was closed).
    virtual bool RunFrame(const std::vector<engine::Touch>& touches) = 0;
    virtual void Pause(bool paused) = 0;
    // Both throw when the file cannot be written; a run that cannot draw logs it and takes no picture.
    virtual void Screenshot(const std::string& path) = 0;
    virtual void Dump(const std::string& path) = 0;
    // Game seconds the next frame will take (the fixed step headless, an estimate in a window).
    virtual double NextFrameSeconds() const = 0;
};

}  // namespace platform
