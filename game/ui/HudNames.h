#pragma once

namespace oatvale {

// Paths of the heads-up display under the interface root "Canvas", and the names of the panel
// templates in the template library. Scene set-up and tests find the widgets by these.
struct HudNames {
    static constexpr const char* Canvas = "Canvas";
    static constexpr const char* BuildButton = "Canvas/BuildButton";            // engine::Button
    static constexpr const char* EditModeToggle = "Canvas/EditModeToggle";      // engine::Toggle, its Image is the colour
    static constexpr const char* ToPlacePanel = "Canvas/ToPlacePanel";          // hidden while nothing is left to place
    static constexpr const char* ToPlaceText = "Canvas/ToPlacePanel/ToPlaceText";  // engine::Text
    static constexpr const char* StatsPanel = "Canvas/StatsPanel";              // StatsPanelController
    static constexpr const char* BattleStatsPanel = "Canvas/BattleStatsPanel";  // BattleStatsPanelController
    static constexpr const char* MuteToggle = "Canvas/MuteToggle";              // engine::Toggle, on = muted
    static constexpr const char* ConfirmButton = "Canvas/ConfirmButton";        // engine::Button, hidden until a drag
    static constexpr const char* CancelButton = "Canvas/CancelButton";          // engine::Button, shown with the confirm button

    // Templates.
    static constexpr const char* BuilderPanelTemplate = "BuilderPanel";
    static constexpr const char* CategoryPanelTemplate = "CategoryPanel";
    static constexpr const char* CategoryButtonTemplate = "CategoryButton";
    static constexpr const char* CategoryItemTemplate = "CategoryItem";
    static constexpr const char* ProducibleTimeLeftPanelTemplate = "ProducibleTimeLeftPanel";
    static constexpr const char* ProducibleReadyPanelTemplate = "ProducibleReadyPanel";
    static constexpr const char* BuyAnimalsPanelTemplate = "BuyAnimalsPanel";
    static constexpr const char* SleepingTextPanelTemplate = "SleepingTextPanel";
    static constexpr const char* BattleStatsPanelTemplate = "BattleStatsPanel";
    static constexpr const char* BattleStartedTextTemplate = "BattleStartedText";
    static constexpr const char* FarmRepairedNoticeTemplate = "FarmRepairedNotice";
    static constexpr const char* NoSaveNoticeTemplate = "NoSaveNotice";
    // Built by the panels that come later; the UI manager picks them up once registered.
    static constexpr const char* PlantingPanelTemplate = "PlantingPanel";
    static constexpr const char* GeneratorPanelTemplate = "GeneratorPanel";
    static constexpr const char* StoragePanelTemplate = "StoragePanel";
    static constexpr const char* LevelPanelTemplate = "LevelPanel";
};

}  // namespace oatvale
