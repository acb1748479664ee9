#pragma once

namespace engine {
class SceneObject;
}

namespace oatvale {

// The interface's templates, built in code: the heads-up display, the builder panel with its tab,
// tab button and card, the world-anchored status panels, the battle line and the battle banner.
class UiTemplates {
public:
    // Adds every template to the template library (names in HudNames).
    static void Register();
    // Fills the interface root with the heads-up display.
    static void BuildHud(engine::SceneObject& canvas);
};

}  // namespace oatvale
