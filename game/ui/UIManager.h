#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "game/core/BuildingPanels.h"
#include "game/core/FarmBehaviour.h"
#include "game/core/GeneratorTypes.h"
#include "game/core/StationType.h"

namespace engine {
class Scene;
class SceneObject;
class Template;
}  // namespace engine

namespace oatvale {

class BattleStatsPanelController;
class BuilderPanelController;
// The production types of the Show… below come declared with BuildingPanels.

// The one place game logic opens panels: each Show… creates a fresh panel from its template on the
// interface root "Canvas" (looked up on every call), initialises it and returns it; the caller
// destroys it if it keeps it. Also plays the battle banner.
class UIManager : public BuildingPanels {
public:
    // Panel templates, set in the scene. An unset one is looked up in the template library by its
    // usual name when first needed (see HudNames).
    const engine::Template* producibleTimeLeftPanel = nullptr;
    const engine::Template* buyAnimalsPanel = nullptr;
    const engine::Template* plantingPanelPanel = nullptr;
    const engine::Template* generatorPanel = nullptr;
    const engine::Template* storagePanelTemplate = nullptr;
    const engine::Template* sleepingTextPanelTemplate = nullptr;
    const engine::Template* battleStatsPanelTemplate = nullptr;
    const engine::Template* builderPanelTemplate = nullptr;
    const engine::Template* battleStartedTextTemplate = nullptr;
    const engine::Template* farmRepairedNoticeTemplate = nullptr;
    const engine::Template* noSaveNoticeTemplate = nullptr;
    const engine::Template* levelPanelTemplate = nullptr;

    // The planting panel of the latest ShowDragItemPanel (it may have closed itself since).
    engine::Ref<engine::SceneObject> shownPlantingPanel;

    // The identifier of the animation parameter "Animate".
    static int Animate();

    // How the panels that are built elsewhere take their arguments: each panel registers its
    // initialiser together with its template. Without one the panel is created but not initialised.
    struct PanelInitialisers {
        std::function<void(engine::SceneObject& panel, std::optional<StationType> stationType)> showDragItemPanel;
        std::function<void(engine::SceneObject& panel)> hideDragItemPanel;
        std::function<void(engine::SceneObject& panel, GeneratorTypes generatorType,
                           std::shared_ptr<OnCookEvent> onCookEvent,
                           std::shared_ptr<OnCollectClickedEvent> onCollectClickedEvent, int maxQueueLength,
                           const std::vector<ProducibleBase*>& generatorProducibleBases)>
            initGeneratorPanel;
        std::function<void(engine::SceneObject& panel, std::shared_ptr<Draggable> draggable,
                           std::shared_ptr<OnItemLevelIncreasedEvent> onItemLevelIncreasedEvent)>
            initLevelPanel;
    };
    static PanelInitialisers& Initialisers();

    engine::SceneObject* ShowProducibleTimeLeftPanel(engine::SceneObject& anchor, float currentTime,
                                                     float timeToFinish) override;
    // In the world, as a child of the anchor, yOffset above it.
    engine::SceneObject* ShowProducibleReadyPanel(engine::SpriteRef sprite, engine::SceneObject& anchor,
                                                  float yOffset) override;
    engine::SceneObject* ShowBuyAnimalsPanel(StationType stationTypeToShowFor, engine::SceneObject& anchor,
                                             int currentNumberOfAnimals, int maxNumberOfAnimals,
                                             std::shared_ptr<OnAddAnimalButtonClickedEvent> onAddAnimalButtonClickedEvent)
        override;
    engine::SceneObject* ShowDragItemPanel(std::optional<StationType> stationType) override;
    void HidePlantingPanel();
    engine::SceneObject* ShowStoragePanel() override;
    engine::SceneObject* ShowGeneratorPanel(GeneratorTypes generatorType, std::shared_ptr<OnCookEvent> onCookEvent,
                                            std::shared_ptr<OnCollectClickedEvent> onCollectClickedEvent,
                                            int maxQueueLength,
                                            const std::vector<ProducibleBase*>& generatorProducibleBases) override;
    engine::SceneObject* ShowSleepingTextPanel(engine::SceneObject& anchor, float yOffset) override;
    BattleStatsPanelController* ShowBattleStatsPanel();
    BuilderPanelController* ShowBuilderPanel();
    engine::SceneObject* ShowLevelPanel(std::shared_ptr<Draggable> draggable,
                                        std::shared_ptr<OnItemLevelIncreasedEvent> onItemLevelIncreasedEvent) override;
    // Each call shows its own banner for 4.3 seconds.
    void ShowBattleStartedText();
    // A short line at the top of the screen saying what the load mended, for a few seconds.
    void ShowFarmRepairedNotice(const std::string& text);
    static constexpr float FarmRepairedNoticeSeconds = 6.0f;
    // A line under the stats that stays while the scene does: nothing the player does is kept.
    // Shown once per scene; later calls leave the one shown.
    void ShowNoSaveNotice(const std::string& text);

    static constexpr float BattleBannerSeconds = 4.3f;

    // Through CollectFeedbackController.
    void ShowCollectedItem(const engine::vec3& world, const std::string& spriteName, int count, int xp) override;

    // onPlayerAction and RaisePlayerAction come from PlayerActions (through BuildingPanels).

private:
    engine::Ref<engine::SceneObject> noSaveNotice;
    engine::SceneObject* CreateOnRoot(const engine::Template*& field, const char* templateName);
    // Shows a banner template (with its text set, when one is given) and takes it away after
    // `seconds`.
    engine::Routine BannerRoutine(const engine::Template*& field, const char* templateName, float seconds,
                                  std::optional<std::string> text);
};

}  // namespace oatvale
