#pragma once
// What a player reads must be legible and whole: checks an interface tree as it is drawn now.
#include <set>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace uitest {

struct LayoutRules {
    float minBodyPixels = 14;
    float minCaptionPixels = 16;  // texts on a button or toggle
    // Children of the root that follow a point of the farm (or cover the whole screen): checked
    // inside, but free to lie over the rest of the interface.
    std::set<std::string> floatingPanels;
    // Pairs of children of one parent that are meant to overlap ("badge|button").
    std::set<std::string> allowedOverlaps;
};

// Every fault found, one line each: a text drawn below its least size, a text cut by its own
// rectangle, its container, a clipping viewport or the screen, and sibling widgets with content
// (text, a picture, a control) that overlap; a control of a floating panel under a panel drawn
// after it.
std::vector<std::string> LayoutFaults(const engine::SceneObject& root, const LayoutRules& rules);

}  // namespace uitest
