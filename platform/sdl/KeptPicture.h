#pragma once
#include <vector>

#include "engine/render/StillPicture.h"
#include "engine/render/WrappedPicture.h"

namespace platform {

// The still patches' picture of an earlier frame, colour and depth, copied into later frames
// while nothing it depends on changes (the light is baked into the patches and never changes, so
// the key holds all it depends on). A pan scrolls it in place (`at`) and draws only the strips it
// uncovers. Needs the renderer's GL context; Free before it goes.
class KeptPicture {
public:
    KeptPicture() = default;
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;

    // Buffers for a width x height picture, in the scene buffers' formats (a depth copy allows no
    // conversion), not yet valid; false when the framebuffer cannot be made.
    bool Make(int width, int height);
    // Deletes the buffers and forgets the picture.
    void Free();
    // Keeps the colour and depth of the framebuffer `from` (made at this size) as the picture of
    // `key`, unscrolled.
    void Take(unsigned from, const engine::StillPicture::Key& key);
    // Copies the screen areas of the picture, colour and depth, into the framebuffer `to`, unscrolled
    // there; the framebuffer bound for drawing is `to` afterwards.
    void CopyOut(unsigned to, const std::vector<engine::StillPicture::Rect>& areas) const;
    unsigned Fbo() const { return fbo_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    engine::WrappedPicture at;
    bool valid = false;
    engine::StillPicture::Key key;

private:
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace platform
