/*
 * Holds the touches of the current frame and the last pointer position, after a capture has had
 * the chance to take the touches away.
 */
#include "engine/Input.h"

#include <stdexcept>

namespace engine {

const Touch& Input::GetTouch(int index) {
    if (index < 0 || index >= TouchCount()) throw std::out_of_range("Index out of bounds.");
    return touches_[static_cast<size_t>(index)];
}

void Input::SetFrameTouches(std::vector<Touch> touches) {
    if (capture_) {
        const TouchCapture capture = capture_;  // the capture may replace itself
        if (capture(touches)) touches.clear();
    }
    touches_ = std::move(touches);
    // Without touches, or when they were captured, the pointer stays where it was.
    if (!touches_.empty()) pointer_ = touches_.front().position;
}

void Input::Reset() {
    touches_.clear();
    pointer_ = {0, 0};
}

}  // namespace engine
