/*
 * Carries calls from the game to the page's JavaScript. Each PageBridge method forwards to an
 * EM_JS function, passing strings as pointers that UTF8ToString copies during the call, and flags
 * as ints. Figures and hooks shared with the page's scripts sit on Module under quoted names,
 * which a minifier leaves alone.
 */
#include "platform/web/PageBridge.h"

#include <emscripten.h>

namespace {

EM_JS(void, oatvale_print, (const char* text), { console.log(UTF8ToString(text)); });

EM_JS(void, oatvale_print_file, (const char* label, const char* path, int picture), {
    var name = UTF8ToString(path);
    var text;
    try {
        var bytes = FS.readFile(name);
        if (picture) {
            var binary = "";
            // Each byte becomes an argument of fromCharCode, and engines limit how many a call may
            // take, so 70000 bytes go as 32768, 32768 and 4464.
            for (var i = 0; i < bytes.length; i += 0x8000)
                binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
            text = "data:image/png;base64," + btoa(binary);
        } else {
            // One console line: newlines go (a C escape here would break emcc's metadata).
            text = new TextDecoder().decode(bytes).split(String.fromCharCode(10)).join(" ");
        }
    } catch (e) {
        // A failed read still prints a labelled line, so whoever waits for the label gets an
        // answer.
        text = "(cannot read " + name + ")";
    }
    console.log(UTF8ToString(label) + " " + name + " " + text);
});

EM_JS(void, oatvale_show_problem, (const char* text), {
    var status = document.getElementById("status");
    if (!status) return;
    status.textContent = UTF8ToString(text);
    status.dataset.problem = "1";  // stays up when the loading line would go
    status.style.display = "block";
});

// Called without a check, so the page must have set this hook on Module beforehand.
EM_JS(void, oatvale_sync_storage, (), { Module["oatvaleSyncStorage"](); });

EM_JS(int, oatvale_storage_failed, (), { return Module["oatvaleStorage"].problem ? 1 : 0; });

// Only the first call records anything; the time counts from the start of the page's navigation.
EM_JS(void, oatvale_first_frame, (), {
    if (Module["oatvaleFirstFrameMs"] !== undefined) return;
    Module["oatvaleFirstFrameMs"] = performance.now();
    console.log("oatvale-first-frame " + performance.now().toFixed(0) + " ms");
});

// The object is replaced whole, so a reader never mixes figures from two calls.
EM_JS(void, oatvale_frame_times, (int frames, double mean, double worst), {
    Module["oatvaleFrameTimes"] = {frames: frames, meanMs: mean, worstMs: worst};
});

// Running totals, made on the first call and never reset here; a reader takes differences between
// two looks.
EM_JS(void, oatvale_count_frame, (int drawn), {
    var c = Module["oatvaleFrameCount"] || (Module["oatvaleFrameCount"] = {frames: 0, draws: 0});
    c.frames++;
    if (drawn) c.draws++;
});

// Without the hook the answer is 0, which FitCanvas reports as nothing changed.
EM_JS(int, oatvale_fit_canvas, (), { return Module["oatvaleFitCanvas"] ? Module["oatvaleFitCanvas"]() : 0; });

}  // namespace

namespace platform {

void PageBridge::Print(const std::string& line) { oatvale_print(line.c_str()); }

void PageBridge::PrintTextFile(const std::string& label, const std::string& path) {
    oatvale_print_file(label.c_str(), path.c_str(), 0);
}

// The file must already be a PNG: its bytes are encoded as they are, under that label.
void PageBridge::PrintPicture(const std::string& label, const std::string& path) {
    oatvale_print_file(label.c_str(), path.c_str(), 1);
}

void PageBridge::ShowProblem(const std::string& text) { oatvale_show_problem(text.c_str()); }

void PageBridge::SyncStorage() { oatvale_sync_storage(); }

bool PageBridge::StorageFailed() { return oatvale_storage_failed() != 0; }

void PageBridge::FirstFrameShown() { oatvale_first_frame(); }

void PageBridge::PublishFrameTimes(int frames, double meanMs, double worstMs) {
    oatvale_frame_times(frames, meanMs, worstMs);
}

void PageBridge::CountFrame(bool drawn) { oatvale_count_frame(drawn ? 1 : 0); }

bool PageBridge::FitCanvas() { return oatvale_fit_canvas() != 0; }

}  // namespace platform
