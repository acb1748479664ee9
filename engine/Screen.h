#pragma once

namespace engine {

// The drawable size in pixels.
class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

}  // namespace engine
