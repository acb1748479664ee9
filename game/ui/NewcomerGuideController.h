#pragma once
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/core/FarmBehaviour.h"
#include "game/ui/NewcomerGuide.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace oatvale {

class BedController;

// Shows the first-time guide: one line and a pointer over what the step means, and a Skip control.
// Decided once the farm has loaded: it shows on a new farm (no progress, only the house) and on
// every later start until it is finished by the first sale or skipped, which settings.json keeps.
// Only the Skip control takes touches; the line and the pointer are drawn over everything else.
class NewcomerGuideController : public FarmBehaviour {
public:
    bool IsShowing() const { return guide.has_value(); }
    std::optional<GuideStep> Step() const;
    // Starts the guide whatever the settings say (a fresh tutorial for the layout checks).
    void Begin();
    void SkipGuide();
    // The "guide" section of the state dump: the step's name, or null.
    nlohmann::json DumpState() const;

    // Names under the interface root.
    static constexpr const char* LineName = "GuideLine";
    static constexpr const char* SkipName = "SkipButton";
    static constexpr const char* PointerName = "GuidePointer";

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    GuideFarm ReadFarm();
    void Finish();
    void Show(const GuideFarm& farm);
    // The step's line and the screen point (pixels) the pointer goes to, if it has one now.
    std::optional<engine::vec2> Target(const GuideFarm& farm, std::string& line);
    void PlacePointer(std::optional<engine::vec2> point);
    // Kept in front of the panels opened since.
    void KeepInFront();

    std::optional<NewcomerGuide> guide;
    bool decided = false;
    engine::Ref<engine::SceneObject> line;
    engine::Ref<engine::Text> lineText;
    engine::Ref<engine::SceneObject> pointer;
    engine::Ref<engine::SceneObject> ring;
    engine::Ref<engine::SceneObject> arrow;
    // Tells the UI manager's listener whether this controller is still there.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace oatvale
