#pragma once
#include <string>

namespace platform {

// What the game tells the page around it (web/index.html, oatvale-pre.js): lines for the console
// the harness reads, the browser storage to write, and the frame figures.
class PageBridge {
public:
    // One console line, however long (a state dump is one line).
    static void Print(const std::string& line);
    // "<label> <path> <the file's text>" as one line.
    static void PrintTextFile(const std::string& label, const std::string& path);
    // "<label> <path> data:image/png;base64,..." as one line.
    static void PrintPicture(const std::string& label, const std::string& path);
    // A line on the page itself, for a player whose browser cannot run the game.
    static void ShowProblem(const std::string& text);
    // Writes the data folder to IndexedDB; calls made while a write runs are folded into one more.
    static void SyncStorage();
    // The browser storage is missing, blocked, full or not answering: nothing the game writes is kept.
    static bool StorageFailed();
    // The first drawn frame, and the mean and worst time the game's own work took per frame.
    static void FirstFrameShown();
    static void PublishFrameTimes(int frames, double meanMs, double worstMs);
    // Module.oatvaleFrameCount {frames, draws}: the game's frames, and those of them drawn.
    static void CountFrame(bool drawn);
    // Sizes the canvas's drawing buffer for its CSS size and the device's pixel ratio (capped);
    // true when it was set, or may have been cleared, since the last call.
    static bool FitCanvas();
};

}  // namespace platform
