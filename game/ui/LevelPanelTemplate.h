#pragma once

namespace oatvale {

// The level panel's template "LevelPanel", built in code. Registering also tells the UI manager
// how to initialise the panel.
class LevelPanelTemplate {
public:
    static void Register();
};

}  // namespace oatvale
