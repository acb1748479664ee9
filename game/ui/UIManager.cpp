/*
 * Creates pop-up panels, notices and banners from templates and passes on the data callers supply.
 * CreateOnRoot is the shared path: it resolves a template, keeps it in the member it was given and
 * instantiates it under the canvas root. The ready panel hangs under its world object instead, and
 * collected items go straight to CollectFeedbackController. The planting, generator and level
 * panels are filled by callbacks in Initialisers, which have to be set before such a panel is
 * shown. Show methods that return a pointer give null when no panel could be made.
 */
#include "game/ui/UIManager.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/ui/BattleStatsPanelController.h"
#include "game/ui/BuilderPanelController.h"
#include "game/ui/BuyAnimalsPanelController.h"
#include "game/ui/CollectFeedbackController.h"
#include "game/ui/HudNames.h"
#include "game/ui/ProducibleReadyPanelController.h"
#include "game/ui/ProducibleTimeLeftPanelController.h"
#include "game/ui/SleepTextPanelController.h"

namespace oatvale {

// The name is hashed once, on the first call, and the id is reused after that.
int UIManager::Animate() {
    static const int id = engine::Animator::StringToHash("Animate");
    return id;
}

// One set of callbacks for the whole program, built on first use and shared by every UIManager. A
// slot may be empty, so callers test it before invoking it.
UIManager::PanelInitialisers& UIManager::Initialisers() {
    static PanelInitialisers initialisers;
    return initialisers;
}

// The field is a reference to the caller's member, so a template found by name is stored there and
// the lookup is not repeated. One set beforehand takes precedence over the name. A failed lookup
// stores nothing, so a template registered later is found on the next call.
engine::SceneObject* UIManager::CreateOnRoot(const engine::Template*& field, const char* templateName) {
    if (!field) field = engine::TemplateLibrary::Find(templateName);
    if (!field) {
        engine::Log::Debug(std::string("UIManager: no template ") + templateName + " yet");
        return nullptr;
    }
    engine::Scene& scene = GetObject()->GetScene();
    engine::SceneObject* root = engine::Canvas::FindRoot(scene);
    if (!root) return nullptr;
    return scene.Instantiate(*field, root);
}

engine::SceneObject* UIManager::ShowProducibleTimeLeftPanel(engine::SceneObject& anchor, float currentTime,
                                                            float timeToFinish) {
    engine::SceneObject* panel = CreateOnRoot(producibleTimeLeftPanel, HudNames::ProducibleTimeLeftPanelTemplate);
    if (!panel) return nullptr;
    if (auto* c = panel->GetComponent<ProducibleTimeLeftPanelController>()) c->InitPanel(anchor, 4, currentTime, timeToFinish);
    return panel;
}

engine::SceneObject* UIManager::ShowProducibleReadyPanel(engine::SpriteRef sprite, engine::SceneObject& anchor,
                                                         float yOffset) {
    // The catalogue's own template comes first and the library's is the fallback; the choice is
    // made anew on each call.
    const engine::Template* t = GetProducibleItemsManager().ProducibleReadyPanel;
    if (!t) t = engine::TemplateLibrary::Find(HudNames::ProducibleReadyPanelTemplate);
    if (!t) {
        engine::Log::Debug("UIManager: no ready panel template");
        return nullptr;
    }
    engine::SceneObject* panel = GetObject()->GetScene().Instantiate(*t, &anchor);
    // The template's own rotation, as a world rotation; the anchor's position raised by yOffset.
    const engine::quat ownRotation = panel->GetTransform().LocalRotation();
    panel->GetTransform().SetPosition(anchor.GetTransform().Position() + engine::axis::Up * yOffset);
    panel->GetTransform().SetRotation(ownRotation);
    if (auto* c = panel->GetComponent<ProducibleReadyPanelController>()) c->InitPanel(std::move(sprite));
    return panel;
}

engine::SceneObject* UIManager::ShowBuyAnimalsPanel(StationType stationTypeToShowFor, engine::SceneObject& anchor,
                                                    int currentNumberOfAnimals, int maxNumberOfAnimals,
                                                    std::shared_ptr<OnAddAnimalButtonClickedEvent> event) {
    engine::SceneObject* panel = CreateOnRoot(buyAnimalsPanel, HudNames::BuyAnimalsPanelTemplate);
    if (!panel) return nullptr;
    if (auto* c = panel->GetComponent<BuyAnimalsPanelController>())
        c->Show(stationTypeToShowFor, anchor, currentNumberOfAnimals, maxNumberOfAnimals, std::move(event));
    return panel;
}

engine::SceneObject* UIManager::ShowDragItemPanel(std::optional<StationType> stationType) {
    engine::SceneObject* panel = CreateOnRoot(plantingPanelPanel, HudNames::PlantingPanelTemplate);
    if (!panel) return nullptr;
    // Stored before the initialiser runs, so that HidePlantingPanel can already find the panel
    // from there. A later call replaces it, and hiding then applies to the newest panel.
    shownPlantingPanel = panel;
    if (Initialisers().showDragItemPanel) Initialisers().showDragItemPanel(*panel, stationType);
    return panel;
}

void UIManager::HidePlantingPanel() {
    engine::SceneObject* panel = shownPlantingPanel.Get();
    // Does nothing when no panel was shown, when it is gone, or when its destruction has been
    // requested, so repeated calls do no harm.
    if (!panel || panel->IsDestroyRequested()) return;
    // How the panel goes away is left to the callback; nothing is destroyed here.
    if (Initialisers().hideDragItemPanel) Initialisers().hideDragItemPanel(*panel);
}

void UIManager::ShowCollectedItem(const engine::vec3& world, const std::string& spriteName, int count, int xp) {
    CollectFeedbackController::ShowItem(world, spriteName, count, xp);
}

engine::SceneObject* UIManager::ShowStoragePanel() {
    engine::SceneObject* panel = CreateOnRoot(storagePanelTemplate, HudNames::StoragePanelTemplate);
    // Reported only when a panel was really created, so listeners do not count a failed attempt.
    if (panel) onPlayerAction.Invoke(PlayerAction::StorageOpened, DraggableItemType::MainHouse);
    return panel;
}

engine::SceneObject* UIManager::ShowGeneratorPanel(GeneratorTypes generatorType, std::shared_ptr<OnCookEvent> onCookEvent,
                                                   std::shared_ptr<OnCollectClickedEvent> onCollectClickedEvent,
                                                   int maxQueueLength,
                                                   const std::vector<ProducibleBase*>& generatorProducibleBases) {
    engine::SceneObject* panel = CreateOnRoot(generatorPanel, HudNames::GeneratorPanelTemplate);
    if (!panel) return nullptr;
    if (Initialisers().initGeneratorPanel)
        Initialisers().initGeneratorPanel(*panel, generatorType, std::move(onCookEvent), std::move(onCollectClickedEvent),
                                          maxQueueLength, generatorProducibleBases);
    // Switched on after the initialiser has filled it, and also when no initialiser is set.
    panel->SetActive(true);
    return panel;
}

engine::SceneObject* UIManager::ShowSleepingTextPanel(engine::SceneObject& anchor, float yOffset) {
    engine::SceneObject* panel = CreateOnRoot(sleepingTextPanelTemplate, HudNames::SleepingTextPanelTemplate);
    if (!panel) return nullptr;
    // Sets the anchor straight after creation; until then the controller has nothing to follow and
    // leaves the panel where it is.
    if (auto* c = panel->GetComponent<SleepTextPanelController>()) c->InitPanel(anchor, yOffset);
    return panel;
}

BattleStatsPanelController* UIManager::ShowBattleStatsPanel() {
    engine::SceneObject* panel = CreateOnRoot(battleStatsPanelTemplate, HudNames::BattleStatsPanelTemplate);
    // Null can also mean that the panel was created but carries no such controller.
    return panel ? panel->GetComponent<BattleStatsPanelController>() : nullptr;
}

BuilderPanelController* UIManager::ShowBuilderPanel() {
    engine::SceneObject* panel = CreateOnRoot(builderPanelTemplate, HudNames::BuilderPanelTemplate);
    if (!panel) return nullptr;
    // Sent before the controller is looked up, so the action counts even if the result below is
    // null.
    onPlayerAction.Invoke(PlayerAction::BuilderOpened, DraggableItemType::MainHouse);
    return panel->GetComponent<BuilderPanelController>();
}

engine::SceneObject* UIManager::ShowLevelPanel(std::shared_ptr<Draggable> draggable,
                                               std::shared_ptr<OnItemLevelIncreasedEvent> onItemLevelIncreasedEvent) {
    engine::SceneObject* panel = CreateOnRoot(levelPanelTemplate, HudNames::LevelPanelTemplate);
    if (!panel) return nullptr;
    if (Initialisers().initLevelPanel)
        Initialisers().initLevelPanel(*panel, std::move(draggable), std::move(onItemLevelIncreasedEvent));
    return panel;
}

void UIManager::ShowBattleStartedText() {
    // No text is passed, so the banner keeps the wording of its template.
    StartRoutine(BannerRoutine(battleStartedTextTemplate, HudNames::BattleStartedTextTemplate, BattleBannerSeconds,
                               std::nullopt));
}

void UIManager::ShowFarmRepairedNotice(const std::string& text) {
    StartRoutine(BannerRoutine(farmRepairedNoticeTemplate, HudNames::FarmRepairedNoticeTemplate,
                               FarmRepairedNoticeSeconds, text));
}

void UIManager::ShowNoSaveNotice(const std::string& text) {
    // One notice at a time: while it exists, further calls are ignored and its first text stays.
    // Once it has been destroyed the Ref yields null and a new one can appear.
    if (noSaveNotice.Get()) return;
    engine::SceneObject* notice = CreateOnRoot(noSaveNoticeTemplate, HudNames::NoSaveNoticeTemplate);
    if (!notice) return;
    if (auto* widget = notice->GetComponentInChildren<engine::Text>(true)) widget->SetText(text);
    notice->SetActive(true);
    noSaveNotice = engine::Ref<engine::SceneObject>(notice);
}

// Shows a banner for the given seconds and then destroys it. The text is taken by value, so the
// routine owns its copy and the caller's string need not outlive the call. Each call creates its
// own banner, so two calls close together overlap.
engine::Routine UIManager::BannerRoutine(const engine::Template*& field, const char* templateName, float seconds,
                                         std::optional<std::string> text) {
    engine::SceneObject* banner = CreateOnRoot(field, templateName);
    if (!banner) co_return;
    // The banner may be destroyed by others during the wait, for instance with its canvas; the Ref
    // then yields null and the final Destroy is skipped, where a plain pointer would dangle.
    engine::Ref<engine::SceneObject> bannerRef(banner);
    if (text)
        if (auto* widget = banner->GetComponentInChildren<engine::Text>(true)) widget->SetText(*text);
    banner->SetActive(true);
    if (auto* animator = banner->GetComponent<engine::Animator>()) animator->SetTrigger(Animate());
    co_await engine::WaitSeconds{seconds};
    if (engine::SceneObject* b = bannerRef.Get()) engine::Destroy(b);
}

}  // namespace oatvale
