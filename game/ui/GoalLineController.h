#pragma once
#include <nlohmann/json.hpp>

#include "engine/Ref.h"
#include "game/core/FarmBehaviour.h"
#include "game/ui/GoalChooser.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace oatvale {

class NewcomerGuideController;

// The line under the heads-up display naming the next thing worth doing (GoalChooser), once the
// first-time guide is over. A tap on it takes the view to the building it names, or opens the
// builder for what is to be built.
class GoalLineController : public FarmBehaviour {
public:
    static constexpr const char* LineName = "GoalLine";

    const Goal& CurrentGoal() const { return goal; }
    // The "goal" section of the state dump: the kind of goal, its building and its text, or null.
    nlohmann::json DumpState() const;
    // The goal's line in the active language.
    static std::string TextOf(const Goal& goal);

protected:
    void Start() override;
    void Update() override;

private:
    GoalFarm ReadFarm();
    void OnTapped();

    Goal chosen;
    Goal goal;  // the chosen one while the line can show it
    // The farm is looked over a few times a second, not every frame: a goal is no hurry.
    static constexpr double ChoiceInterval = 0.25;
    double nextChoice = 0;
    engine::Ref<engine::SceneObject> line;
    engine::Ref<engine::Text> lineText;
};

}  // namespace oatvale
