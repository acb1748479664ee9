#pragma once
#include <atomic>
#include <thread>
#include <vector>

namespace platform {

// On a machine whose shader cache is empty, a CPU rasteriser (llvmpipe) generates machine code
// for each shader and draw state the first time it is drawn, 30-50 ms each, one after another on
// the drawing thread. While the window opens and the farm loads, this draws the first frame's
// world states (plain patches, blended textured patches, the edge filter's two passes) on worker
// threads, one state each, in contexts of their own; the code they generate lands in the driver's
// disk cache, where the window's first frame finds it. A context's generated code stays with that
// context, so only the disk cache carries it over; with the cache switched off this only costs
// the workers' time. The window's own picture format cannot be matched offscreen, so the draws
// onto the window (the filtered picture and the interface) are not warmed.
class ShaderWarmUp {
public:
    // Starts the workers for a window of about this size (only whether its sides are powers of
    // two matters to the generated code).
    ShaderWarmUp(int width, int height);
    ~ShaderWarmUp();
    ShaderWarmUp(const ShaderWarmUp&) = delete;
    ShaderWarmUp& operator=(const ShaderWarmUp&) = delete;

    // Waits until every worker is done, one found its code already in the cache (then so will
    // the window: there is nothing to wait for), or `seconds` have passed; true when all are done.
    bool Wait(double seconds);

private:
    std::vector<std::thread> workers_;
    std::atomic<int> left_{0};
    std::atomic<bool> found_{false};
};

}  // namespace platform
