#pragma once

namespace oatvale {

// The planting panel's templates, built in code: the strip "PlantingPanel" and the item widget
// "ItemToDragPanel". Registering also tells the UI manager how to show and hide the panel.
class PlantingPanelTemplate {
public:
    static constexpr const char* kPanelTemplate = "PlantingPanel";
    static constexpr const char* kItemTemplate = "ItemToDragPanel";

    static void Register();
};

}  // namespace oatvale
