#pragma once
#include <algorithm>

namespace oatvale {

// The smallest texts of the interface, in canvas units, and the canvas scale that keeps them
// legible: body text at least 14 pixels and button captions at least 16 on any screen. Texts that
// shrink to fit never go below these; the canvas never scales below MinCanvasScale.
struct UiTypography {
    static constexpr float kMinBodyPixels = 14;
    static constexpr float kMinCaptionPixels = 16;
    static constexpr float kBody = 22;
    static constexpr float kCaption = 25;

    static constexpr float MinCanvasScale() { return std::max(kMinBodyPixels / kBody, kMinCaptionPixels / kCaption); }
};

}  // namespace oatvale
