#pragma once
#include <vector>

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace oatvale {

// The one short line under the heads-up display that the first-time guide and the goal line
// write in: a dark strip with a text, directly on the interface root. The strip and its text take
// no touches; whoever builds it adds the controls that should.
class HintLineTemplate {
public:
    static constexpr float MaxWidth = 760;
    static constexpr float MinWidth = 420;
    static constexpr float Height = 68;  // two lines of a caption, for the longer Russian texts
    static constexpr float FontSize = 26;

    // Hidden until its owner shows it. `rightReserve` units at the right end are left free of
    // the text for the owner's own control.
    static engine::SceneObject* Build(engine::SceneObject& canvas, const char* name, float rightReserve);
    static engine::Text* TextOf(engine::SceneObject& line);
    // Under the stats at the top left, as wide as the screen allows.
    static void PlaceAtTop(engine::SceneObject& line);
    // Where it covers nothing else shown on the interface root but the widgets named in `own`
    // and the panels that follow the farm: under the stats, at the bottom left short of the build
    // and edit buttons, above the bottom row of buttons, or under the battle line at the top
    // right; narrowed (not under MinWidth) to stop short of what stands beside it. False, and
    // under the stats, when there is no such place.
    static bool PlaceClear(engine::SceneObject& line, const std::vector<const engine::SceneObject*>& own);
    // Whether where it stands now it would cover something else shown there, by the same rule.
    static bool Covers(const engine::SceneObject& line, const std::vector<const engine::SceneObject*>& own);
};

}  // namespace oatvale
