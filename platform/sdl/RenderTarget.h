#pragma once
#include <vector>

#include "engine/render/StillPicture.h"
#include "engine/render/WrappedPicture.h"
#include "platform/sdl/AntiAliasing.h"

namespace platform {

// The buffers a frame or a model picture is drawn into. The world is drawn into the scene
// buffers; the finished picture (resolved, filtered, or the scene buffer itself when nothing
// smooths it) gets the interface and is what is read back. In a window the edge filter's finished
// picture is the screen itself (finalFbo 0). Needs the renderer's GL context; Free before it goes.
class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes the buffers for a picture of this size and smoothing unless they are already there;
    // multisampling falls back to none past maxSamples. toWindow: the finished picture is the
    // screen (framebuffer 0), with no picture of its own.
    void Ensure(int width, int height, AntiAliasing mode, bool toWindow, int maxSamples);
    // Deletes the buffers; Ensure makes them again.
    void Free();

    AntiAliasing mode = AntiAliasing::Off;
    unsigned sceneFbo = 0, sceneColor = 0, depthRb = 0;  // sceneColor: a texture for the edge filter
    unsigned finalFbo = 0, finalRb = 0;
    // The edge filter's picture, with the scene's depth for its marks, scrolled in place by pans
    // (`filteredAt`): it holds the last frame's, made from a world picture whose still part the
    // kept picture then held when `filteredStillKept`, with `filteredOver` drawn over it.
    unsigned filterFbo = 0, filterTexture = 0;
    engine::WrappedPicture filteredAt;
    bool filteredValid = false, filteredStillKept = false;
    std::vector<engine::StillPicture::Rect> filteredOver;
    int width = 0, height = 0;
};

}  // namespace platform
