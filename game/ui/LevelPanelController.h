#pragma once
#include <memory>
#include <optional>

#include "engine/Ref.h"
#include "engine/ui/AdaptiveRect.h"
#include "game/core/LevelPanelBase.h"
#include "game/services/ads/IRewardedRequestOutcome.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace oatvale {

class OnItemLevelIncreasedEvent;
struct Draggable;

// The panel that improves a placed building by one level at a time, for coins or by watching a
// rewarded advertisement: the building's name, a star per level, the reduction of production time
// it has now and the one the next level adds, and the next level's price. Each improvement raises
// the building's level in its record, tells the player manager and raises the building's event,
// through which the building shortens its productions.
class LevelPanelController : public LevelPanelBase, public IRewardedRequestOutcome {
public:
    int maxItemsLevel = 5;
    // Canvas units between the screen's left edge and the panel when it moves to the left side.
    float leftSideMargin = 16;

    static constexpr const char* kGeneratorPanelName = "GeneratorPanel(Clone)";
    static constexpr engine::Color kShortOfCoinsColor{0.86f, 0.18f, 0.16f, 1};
    // The name's row, given up under a generator's panel on a portrait screen and on a phone held
    // sideways.
    static constexpr float kNameRowHeight = 50;
    // Canvas units from the top of the screen to the panel when it stands there: below the bars.
    static constexpr float kTopMargin = 100;
    static constexpr const char* kBuyAnimalsPanelName = "BuyAnimalsPanel(Clone)";

    void Init(std::shared_ptr<Draggable> draggable, std::shared_ptr<OnItemLevelIncreasedEvent> onItemLevelIncreasedEvent);

    // Close (a building's level panel) comes from LevelPanelBase.

    // The improve button's action.
    void ImproveForCoins();
    // The rewarded button's action.
    void ImproveThroughAd();

    void OnUserEarnedReward() override;
    void OnAdFailedToShow() override;
    void OnAdClosed() override;
    void OnAdLoaded() override;

    // Read access for tests and the scene.
    engine::Text* NameText() const { return nameText.Get(); }
    engine::SceneObject* StarsPanel() const { return starsPanel.Get(); }
    engine::Text* CostText() const { return costText.Get(); }
    engine::Text* CurrentBenefitsText() const { return currentBenefitsText.Get(); }
    engine::Text* FutureBenefitsText() const { return futureBenefitsText.Get(); }
    engine::Button* ImproveButton() const { return improveButton.Get(); }
    engine::Button* RewardedImproveButton() const { return rewardedImproveButton.Get(); }
    bool IgnoreClickWhileAdIsShown() const { return ignoreClickWhileAdIsShown; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void CloseOrWaitForAd() override;

private:
    void RefreshContent();
    void KeepClearOfTheBuyAnimalsPanel();
    void ShowAffordability();
    void KeepBuildingInView();
    void Relayout();
    void FitSmallScreen();
    void Improve(bool fromWatchAd);
    void EndShowingAd();
    // The generator panel open beside this one, if any.
    engine::SceneObject* OpenGeneratorPanel() const;

    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::SceneObject> starsPanel;
    engine::Ref<engine::SceneObject> currentBenefitsPanel;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> currentBenefitsText;
    engine::Ref<engine::Button> improveButton;
    engine::Ref<engine::Text> futureBenefitsText;
    engine::Ref<engine::SceneObject> futureBenefitsPanel;
    engine::Ref<engine::Button> rewardedImproveButton;
    std::shared_ptr<Draggable> draggable;
    std::shared_ptr<OnItemLevelIncreasedEvent> onItemLevelIncreasedEvent;
    bool ignoreClickWhileAdIsShown = false;
    bool closeWhenAdEnds = false;
    engine::Ref<engine::SceneObject> generatorPanel;
    bool withoutName = false;
    std::optional<engine::AdaptiveRect::Placement> bottomPlacement;  // the authored narrow one
    // The template's price colour, shown again once the player can afford the price.
    engine::Color costColor{1, 1, 1, 1};
};

}  // namespace oatvale
