/*
 * Plays script commands as frames with touches. Run takes them from a parsed script and RunStream
 * from a stream, and both pass them to RunCommand, which keeps the held fingers in fingers_ and
 * sends every frame through Frame. Frame alone counts frames, applies the limit and fills in
 * finger ids and deltas before calling the sink. Once stopped_ is set it stays set: no more frames
 * run and no further command starts.
 */
#include "platform/ScriptRunner.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "platform/QuotedInput.h"

namespace platform {

using engine::Touch;
using engine::TouchPhase;
using engine::vec2;

// The script and the sink are kept by reference, so both must outlive the runner.
ScriptRunner::ScriptRunner(const Script& script, FrameSink& sink, int screenHeight)
    : script_(script), sink_(sink), screenHeight_(screenHeight) {}

// Only y is turned over: on a screen 720 high, a script y of 700 becomes 20.
vec2 ScriptRunner::ToEngine(double x, double y) const {
    return {static_cast<float>(x), static_cast<float>(screenHeight_ - y)};
}

// The point is already in engine coordinates and must not go through ToEngine. It is looked up
// when the command runs, so the object has to exist by then.
vec2 ScriptRunner::ObjectPoint(const std::string& path, int line) const {
    engine::SceneObject* o = engine::Engine::Current().GetScene().Find(path);
    if (!o) throw ScriptRunError("script line " + std::to_string(line) + ": no object " + QuotedInput::Cut(path));
    const auto p = engine::Camera::ScreenPointOf(*o);
    if (!p)
        throw ScriptRunError("script line " + std::to_string(line) + ": object " + QuotedInput::Cut(path) +
                             " has no screen point");
    return *p;
}

// Returns false when the run has stopped. The limit is noticed only when a further frame is asked
// for: with a limit of 10, a dump right after frames 10 is still carried out.
bool ScriptRunner::Frame(std::vector<Touch> touches) {
    if (stopped_) return false;
    if (maxFrames_ && framesRun_ >= *maxFrames_) {
        stopped_ = true;
        return false;
    }
    // Deltas against the previous frame, per finger.
    for (size_t i = 0; i < touches.size(); ++i) {
        Touch& t = touches[i];
        t.fingerId = static_cast<int>(i);
        // A finger that has just gone down, or had no place in the previous frame, gets a zero
        // delta. Positions are matched by index, so fingers must keep their order during a
        // gesture.
        const bool fresh = t.phase == TouchPhase::Began || i >= lastPositions_.size();
        t.deltaPosition = fresh ? vec2(0) : t.position - lastPositions_[i];
    }
    lastPositions_.clear();
    for (const Touch& t : touches) lastPositions_.push_back(t.position);
    ++framesRun_;
    if (!sink_.RunFrame(touches)) {
        stopped_ = true;
        return false;
    }
    return true;
}

// The id and delta are placeholders that Frame overwrites.
std::vector<Touch> ScriptRunner::Held(TouchPhase phase) const {
    std::vector<Touch> touches;
    for (const vec2& p : fingers_) touches.push_back({0, p, {0, 0}, phase});
    return touches;
}

// Fingers left down by an earlier command stay down and still through these frames; with none
// down, the frames carry no touches.
bool ScriptRunner::HeldFrames(int64_t n) {
    for (int64_t i = 0; i < n; ++i)
        if (!Frame(Held(TouchPhase::Stationary))) return false;
    return true;
}

// Moves all fingers in step along straight lines; from and to must be equally long. At 1/60 s a
// frame, 0.5 s gives 30 moves, so 32 frames with the first and last touch.
bool ScriptRunner::Stroke(const std::vector<vec2>& from, const std::vector<vec2>& to, double seconds) {
    fingers_ = from;
    if (!Frame(Held(TouchPhase::Began))) return false;
    const double step = sink_.NextFrameSeconds();
    // At least one move, so a duration of 0 still carries the fingers to their targets.
    const int64_t moves = std::max<int64_t>(1, static_cast<int64_t>(std::llround(seconds / step)));
    for (int64_t i = 1; i <= moves; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(moves);
        for (size_t k = 0; k < fingers_.size(); ++k) fingers_[k] = from[k] + (to[k] - from[k]) * f;
        if (!Frame(Held(TouchPhase::Moved))) return false;
    }
    const bool ok = Frame(Held(TouchPhase::Ended));
    fingers_.clear();
    return ok;
}

void ScriptRunner::Run(std::optional<int64_t> maxFrames) {
    maxFrames_ = maxFrames;
    for (const ScriptCommand& c : script_.Commands()) {
        if (stopped_) return;
        RunCommand(c);
    }
}

void ScriptRunner::RunStream(std::istream& in, std::optional<int64_t> maxFrames) {
    maxFrames_ = maxFrames;
    std::string line;
    int lineNo = 0;
    // stopped_ is tested first, so a finished run does not wait on the pipe for another line.
    while (!stopped_ && std::getline(in, line))
        if (auto c = Script::ParseLine(line, ++lineNo)) RunCommand(*c);
}

void ScriptRunner::RunCommand(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    const auto& n = c.numbers;
    switch (c.kind) {
        case K::Frames:
            // The result can be ignored here and below, because Frame records a stop in stopped_.
            HeldFrames(static_cast<int64_t>(n[0]));
            break;
        case K::Wait: {
            // Game time as the frames really advance it: fixed steps headless, the real clock in
            // a window. Small tolerance: 1 s at 1/60 s is 60 frames, not 61.
            const double until = engine::Time::TimeSinceStart() + n[0];
            while (engine::Time::TimeSinceStart() < until - 1e-9 && !stopped_)
                if (!HeldFrames(1)) break;
            break;
        }
        case K::Tap:
        case K::TapObject: {
            const vec2 p = c.kind == K::Tap ? ToEngine(n[0], n[1]) : ObjectPoint(c.words[0], c.line);
            fingers_ = {p};
            // A tap takes two frames at the same point, one for the touch and one for the release.
            if (Frame(Held(TouchPhase::Began))) Frame(Held(TouchPhase::Ended));
            fingers_.clear();
            break;
        }
        case K::Down:
            // Replaces whatever fingers were held; the new one stays down until a command lifts or
            // replaces it.
            fingers_ = {ToEngine(n[0], n[1])};
            Frame(Held(TouchPhase::Began));
            break;
        case K::Move:
            if (fingers_.empty()) {  // a move without a finger down starts one there
                fingers_ = {ToEngine(n[0], n[1])};
                Frame(Held(TouchPhase::Began));
            } else {
                fingers_ = {ToEngine(n[0], n[1])};
                Frame(Held(TouchPhase::Moved));
            }
            break;
        case K::Up:
            // With no finger down, a plain frame runs instead, so up asks for one frame either
            // way.
            if (!fingers_.empty()) Frame(Held(TouchPhase::Ended));
            else HeldFrames(1);
            fingers_.clear();
            break;
        case K::Drag:
            Stroke({ToEngine(n[0], n[1])}, {ToEngine(n[2], n[3])}, n[4]);
            break;
        case K::DragObject:
            // Both objects are looked up before the first frame, so the target stays put even if
            // its object moves during the stroke.
            Stroke({ObjectPoint(c.words[0], c.line)}, {ObjectPoint(c.words[1], c.line)}, n[0]);
            break;
        case K::Pinch:
            Stroke({ToEngine(n[0], n[1]), ToEngine(n[2], n[3])}, {ToEngine(n[4], n[5]), ToEngine(n[6], n[7])}, n[8]);
            break;
        case K::Pause:
            sink_.Pause(true);
            break;
        case K::Resume:
            sink_.Pause(false);
            break;
        case K::Clock:
            // Checked now rather than when parsing, as earlier shifts have already moved the
            // clock.
            if (!engine::WallClock::CanShiftBy(n[0]))
                throw ScriptError(c.line, "clock would leave the years 0001 to 9998 (it reads " +
                                              engine::WallClock::Now().ToString() + ")");
            engine::WallClock::Shift(n[0]);
            break;
        case K::Dump:
        case K::Screenshot:
            // A file the run was asked for and could not write fails the run, which still ends
            // with the pause.
            try {
                if (c.kind == K::Dump) sink_.Dump(c.words[0]);
                else sink_.Screenshot(c.words[0]);
            } catch (const std::exception& e) {
                throw ScriptRunError("script line " + std::to_string(c.line) + ": " + e.what());
            }
            break;
        case K::Quit:
            // quit_ tells a script's own quit from a stop by the sink or the frame limit.
            quit_ = true;
            stopped_ = true;
            return;
    }
}

}  // namespace platform
