#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace oatvale {

// Brings the interface into the game: the widget layer's hit test and drawing, the panel
// templates and the "panels" section of the state dump; and, per scene load, the interface root
// with the heads-up display and the UI manager.
class UiSetup {
public:
    static void Register();
    // Adds "Canvas" (with the HUD) and the "UIManager" object to the scene; answers the canvas.
    static engine::SceneObject* BuildInterface(engine::Scene& scene);

    // Names of the active children of the interface root that were created from templates.
    static nlohmann::json DumpPanels(const engine::Scene& scene);
    // The to-place counter as shown: its text, or null while it is hidden (or absent).
    static nlohmann::json ToPlaceValue(const engine::Scene& scene);
};

}  // namespace oatvale
