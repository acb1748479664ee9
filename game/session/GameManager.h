#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/session/AutosaveSchedule.h"
#include "game/core/GameSession.h"
#include "game/save/SaveSalvage.h"
#include "game/services/IStringCollection.h"

namespace engine {
class Button;
class SceneObject;
class Text;
class Toggle;
}

namespace oatvale {

struct BattleSaveData;
struct ProducibleState;
struct ObjectOnGridSaveData;

// Starts the game and ends it: picks the language, brings up advertising and analytics, rebuilds
// the farm from the save file crediting the time away, writes the save at pause, battle end,
// around rewarded advertisements and a few seconds after the farm changes, reloads the scene when
// the app comes back, owns edit mode and the counter of buildings still to place.
class GameManager : public GameSession {
public:
    // Scene settings.
    engine::Ref<engine::Button> openBuildMenuButton;
    engine::Ref<engine::SceneObject> toPlacePanel;  // has a child "ToPlaceText"
    engine::Ref<engine::Toggle> enterEditorViewToggle;
    engine::vec3 mainHouseSpawnPosition{0, 0, 0};

    // The active interface texts; chosen in the creation hook from the device language. Kept by
    // LanguageManager::Active, so the folders below read it without this header.
    static std::shared_ptr<IStringCollection>& StringCollection;

    bool GameDataLoaded() const override { return gameDataLoaded; }
    // Before a battle collects its targets: the builder closes and edit mode ends, so nothing is
    // bought or moved in the fight; an offered building goes away unpaid, a moved one goes back.
    void CloseBuilderForBattle() override;
    void OnBattleStart() override;
    void OnBattleEnd() override;
    void OnStartShowingAd() override;
    void OnEndShowingAd() override;
    bool IsShowingAd() const override { return isShowingAd; }
    // Something the save holds changed through play (coins, XP, the inventory, a building placed
    // or moved, a production begun, an animal added): it is saved in the background soon, by the
    // rule of AutosaveSchedule. Changes made while loading are not play and are ignored.
    void OnFarmChanged() override;
    bool HasUnsavedChanges() const { return autosave.HasUnsavedChanges(); }
    // The page is going away and may or may not come back (a reload, a close, the back/forward
    // cache): the unsaved changes are written as at a pause, and the scene stays as it is, so a
    // page that does come back carries on without a resume.
    void SaveBeforeLeaving();

    // Offline catch-up of a generator's queue (in queue order) by the given seconds.
    static void CatchUpGeneratorQueue(const std::vector<std::shared_ptr<ProducibleState>>& queue, double offlineSeconds,
                                      const std::function<int(const ProducibleState&)>& timeToProduce);

    // ---- Edit mode and the to-place counter ------------------------------------------------
    bool IsInEditMode() const override { return isInEditMode; }
    // Greys the toggle's image while on, sets the toggle (whose listener may cancel a drag), then
    // stores the value.
    void SetIsInEditMode(bool value) override;
    // Buildings the player may still place over the buildable kinds; shown while above 0.
    void UpdateTotalNumberOfAvailableItems() override;
    // The edit-mode toggle's change listener.
    void OnEnterEditorViewToggleValueChanged(bool value);
    // The "game" section of the state dump.
    nlohmann::json DumpState() const;
    // ---- end of edit mode and the to-place counter ------------------------------------------

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool pauseStatus) override;
    // Writes the farm when an autosave is due and may be made.
    void Update() override;

private:
    void LoadSavedData();
    // Hands the combat manager a saved battle still running after the time away, or settles one
    // that ended while the player was away.
    void LoadBattle(const std::shared_ptr<BattleSaveData>& battle, const engine::DateTime& timeSaved);
    // Hands a spawned building its saved productions, with the time away credited.
    void LoadProductions(engine::SceneObject& building, const ObjectOnGridSaveData& record,
                         const engine::DateTime& timeSaved);
    // One line for the player of what a load mended, in the active language.
    static std::string RepairedText(const SaveSalvage::Repairs& repairs);
    void SaveAllData(bool fromApplicationPause);
    void IncreaseProducibleTime(ProducibleState& producibleState, const engine::DateTime& loadedDataTimeSaved);
    void PlaceMainHouse();
    bool MayAutosave();
    double OfflineSeconds(const engine::DateTime& timeSaved) const;

    engine::Ref<engine::Text> toPlaceText;
    bool isShowingAd = false;
    bool gameDataLoaded = false;
    const std::string filename = "oatvaleSave";
    AutosaveSchedule autosave;
    double battleStartedAt = 0;
    // What the load of this scene mended and kept; the kept records are written back by every save.
    std::optional<SaveSalvage> salvage;

    // ---- Edit mode and the to-place counter ------------------------------------------------
    bool isInEditMode = false;
    engine::Color enterEditorViewToggleMainColor{1, 1, 1, 1};
    // ---- end of edit mode and the to-place counter ------------------------------------------
};

}  // namespace oatvale
