/*
 * Turns a live scene into one JSON document and writes it to a file. Build fills in the engine's
 * own keys first, then calls the registered providers in the order they were added. The providers
 * sit in one static list, so a section added anywhere appears in later dumps until the list is
 * cleared.
 */
#include "engine/StateDump.h"

#include <fstream>
#include <iomanip>
#include <stdexcept>

#include "engine/Camera.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void StateDump::AddSection(const std::string& key, Section provider) {
    // A key already present keeps its place and only swaps its provider, so keys stay unique.
    for (auto& s : sections_)
        if (s.first == key) {
            s.second = std::move(provider);
            return;
        }
    sections_.emplace_back(key, std::move(provider));
}

void StateDump::ClearSections() { sections_.clear(); }

bool StateDump::HasSection(const std::string& key) {
    // A key registered with an empty function counts as absent.
    for (const auto& s : sections_)
        if (s.first == key && s.second) return true;
    return false;
}

nlohmann::json StateDump::ToDumpScreen(float x, float y) {
    // Flips y from bottom-up to top-down: at height 720, y 700 becomes 20.
    return nlohmann::json::array({x, static_cast<float>(Screen::Height()) - y});
}

nlohmann::json StateDump::Build(const Scene& scene) {
    using nlohmann::json;
    json dump = json::object();
    dump["frame"] = Time::FrameCount();
    dump["time"] = Time::TimeSinceStart();
    dump["now"] = WallClock::Now().ToString();
    dump["screen"] = json::array({Screen::Width(), Screen::Height()});

    json objects = json::array();
    scene.ForEachObject([&](SceneObject& o) {
        // Destruction waits for the end of the frame, so doomed objects can still be in the tree
        // here.
        if (o.IsDestroyRequested()) return;
        const vec3 p = o.GetTransform().Position();
        json entry = {{"path", o.Path()},
                      {"name", o.Name()},
                      {"active", o.ActiveInHierarchy()},
                      {"layer", LayerMask::LayerToName(o.Layer())},
                      {"tag", o.Tag()},
                      {"position", json::array({p.x, p.y, p.z})}};
        // Inactive objects are not projected; they get a null screen, as does an active one for
        // which the camera gives no point.
        const auto screen = o.ActiveInHierarchy() ? Camera::ScreenPointOf(o) : std::nullopt;
        entry["screen"] = screen ? ToDumpScreen(screen->x, screen->y) : json(nullptr);
        json components = json::array();
        for (const auto& c : o.Components())
            if (!c->IsDestroyRequested()) components.push_back(c->TypeName());
        entry["components"] = std::move(components);
        // What the player reads, at the size it is drawn.
        if (const auto* text = o.GetComponent<Text>()) {
            entry["text"] = text->text;
            if (const auto* rect = o.GetComponent<RectTransform>()) {
                const Rect r = rect->ScreenRect();
                entry["fontPx"] = text->LayoutFor({r.width, r.height}, rect->ScaleFactor()).pixelSize;
            }
        }
        objects.push_back(std::move(entry));
    });
    dump["objects"] = std::move(objects);

    json errors = json::array();
    for (const auto& e : Log::Errors()) errors.push_back(e);
    dump["errors"] = std::move(errors);

    for (const auto& [key, provider] : sections_) {
        json value;
        // A provider that throws loses only its own section; the rest of the dump is still built.
        try {
            value = provider();
        } catch (const std::exception& e) {
            Log::Error(std::string("State dump section ") + key + ": " + e.what());
            continue;
        }
        // Sections are written last, so one named "time" would replace the engine's value.
        if (!value.is_null()) dump[key] = std::move(value);
    }
    return dump;
}

void StateDump::Write(const Scene& scene, const std::string& path) {
    const auto dump = Build(scene);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    // Streamed: the whole text of a large farm's dump is never held at once.
    out << std::setw(2) << dump << '\n';
    // Flushing here makes a late write failure, such as a full disk, throw instead of vanishing in
    // the stream's destructor.
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace engine
