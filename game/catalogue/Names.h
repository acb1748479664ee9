#pragma once

namespace oatvale {

// Scene-object names that code compares against or looks up.
struct Names {
    // Placed trees are named after their kind; drag-and-drop compares against these.
    static constexpr const char* AppleTree = "AppleTree";
    static constexpr const char* PearTree = "PearTree";
    // Builder panel placeholders.
    static constexpr const char* CategoryPanelPlaceholderName = "CategoryPanel";
    static constexpr const char* CategoryButton = "CategoryButton";
};

}  // namespace oatvale
