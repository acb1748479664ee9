/*
 * Gathers pointer and wheel events between frames and turns them into touches when Frame is
 * called, once per game frame. Down, Move and Up only update the finger's record; Frame reports
 * each one, forgets those that ended, then lets WheelPinch add its two played fingers.
 */
#include "platform/sdl/TouchTracker.h"

#include <algorithm>

namespace platform {

void TouchTracker::Down(int64_t key, engine::vec2 position) {
    // Ids restart only when no finger is left, counting one released but not yet reported as
    // ended.
    if (fingers_.empty()) nextId_ = 0;
    fingers_[key] = Finger{nextId_++, position, position, true, false};
}

void TouchTracker::Move(int64_t key, engine::vec2 position) {
    if (auto it = fingers_.find(key); it != fingers_.end() && !it->second.ended) it->second.position = position;
}

// The record stays until Frame has reported the end; later moves are ignored, so the touch ends
// where it was released.
void TouchTracker::Up(int64_t key, engine::vec2 position) {
    if (auto it = fingers_.find(key); it != fingers_.end() && !it->second.ended) {
        it->second.position = position;
        it->second.ended = true;
    }
}

void TouchTracker::Wheel(float notches, engine::vec2 pointer) {
    wheel_ += notches;
    pointer_ = pointer;
}

std::vector<engine::Touch> TouchTracker::Frame() {
    std::vector<engine::Touch> out;
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        Finger& f = it->second;
        engine::Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.position - f.reported;
        // Tested before `ended`, which stays set for the next frame when both happened in this
        // one.
        if (f.began) {
            t.phase = engine::TouchPhase::Began;
            t.deltaPosition = {0, 0};
            f.began = false;
        } else if (f.ended) {
            t.phase = engine::TouchPhase::Ended;
        } else {
            t.phase = t.deltaPosition != engine::vec2(0) ? engine::TouchPhase::Moved : engine::TouchPhase::Stationary;
        }
        // Deltas run from report to report: moves from 10 to 14 to 20 within a frame give one
        // delta of 10.
        f.reported = f.position;
        out.push_back(t);
        if (t.phase == engine::TouchPhase::Ended) it = fingers_.erase(it);
        else ++it;
    }
    lastWheel_ = wheel_;
    pendingWheel_ += wheel_;
    wheel_ = 0;
    WheelPinch(out);
    return out;
}

// One notch from rest: the fingers begin 120 pixels either side of the pointer, next frame the
// spread grows from 240 to 276 and each moves 18 outwards, and the eighth frame without the wheel
// ends both.
void TouchTracker::WheelPinch(std::vector<engine::Touch>& out) {
    if (!pinching_) {
        // A real finger on the screen wins over the wheel.
        if (pendingWheel_ == 0 || !out.empty()) {
            // Dropped, not kept, or the view would zoom once the finger lifts.
            pendingWheel_ = 0;
            return;
        }
        pinching_ = true;
        idleFrames_ = 0;
        anchor_ = pointer_;
        distance_ = kPinchStart;
        // The fingers spread about the pointer, so the wheel zooms about the ground under it.
        out.push_back({kPinchFingerA, anchor_ - engine::vec2(distance_ / 2, 0), {0, 0}, engine::TouchPhase::Began});
        out.push_back({kPinchFingerB, anchor_ + engine::vec2(distance_ / 2, 0), {0, 0}, engine::TouchPhase::Began});
        return;  // the notches move the fingers from the next frame on
    }
    const float before = distance_;
    if (pendingWheel_ != 0) {
        // Seven notches back from 240 would give -12 and cross the fingers; the floor holds them
        // 24 apart.
        distance_ = std::max(24.0f, distance_ + pendingWheel_ * kPinchPerNotch);
        pendingWheel_ = 0;
        idleFrames_ = 0;
    } else {
        ++idleFrames_;
    }
    const bool lift = idleFrames_ >= kPinchIdleToLift;
    const auto phase = lift ? engine::TouchPhase::Ended
                            : (distance_ != before ? engine::TouchPhase::Moved : engine::TouchPhase::Stationary);
    out.push_back({kPinchFingerA, anchor_ - engine::vec2(distance_ / 2, 0), {(before - distance_) / 2, 0}, phase});
    out.push_back({kPinchFingerB, anchor_ + engine::vec2(distance_ / 2, 0), {(distance_ - before) / 2, 0}, phase});
    if (lift) pinching_ = false;
}

}  // namespace platform
