/*
 * Script frames step through a HeadlessDriver with a NullRenderer, and the window is used only to
 * draw and save screenshots.
 */
#include "platform/web/WebScriptSink.h"

#include "platform/headless/NullRenderer.h"
#include "platform/sdl/SdlWindowDriver.h"
#include "platform/web/PageBridge.h"

namespace platform {

WebScriptSink::WebScriptSink(engine::Engine& engine, SdlWindowDriver& window, double dt)
    : steps_(engine, dt, std::make_unique<NullRenderer>()), window_(window) {}

void WebScriptSink::Screenshot(const std::string& path) {
    // The steps draw nothing, so the canvas must be drawn before its picture is taken.
    window_.Present();
    window_.Screenshot(path);
    PageBridge::PrintPicture("oatvale-screenshot", path);
}

void WebScriptSink::Dump(const std::string& path) {
    steps_.Dump(path);
    PageBridge::PrintTextFile("oatvale-dump", path);
}

}  // namespace platform
