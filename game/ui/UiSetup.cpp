/*
 * Sets up the interface in two stages and reports on it for the state dump. Register runs first,
 * because BuildInterface hands the UI manager templates that Register put in the library.
 * BuildInterface then fills a scene with the canvas, the display on it and the objects that drive
 * it. The two query functions only read a scene, finding objects by name, so renaming an object in
 * the templates changes what they answer.
 */
#include "game/ui/UiSetup.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/StateDump.h"
#include "engine/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFactory.h"
#include "engine/ui/WidgetLayer.h"
#include "game/core/UiTypography.h"
#include "game/ui/GoalLineController.h"
#include "game/ui/HudNames.h"
#include "game/ui/NewcomerGuideController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiTemplates.h"

namespace oatvale {

void UiSetup::Register() {
    engine::WidgetLayer::Install();
    UiTemplates::Register();
    engine::StateDump::AddSection("panels", [] {
        // The section is evaluated when a dump is made, not here, so there may be no engine by
        // then; it is null in that case, whereas a scene without a canvas gives an empty array.
        if (!engine::Engine::HasCurrent()) return nlohmann::json();
        return DumpPanels(engine::Engine::Current().GetScene());
    });
}

engine::SceneObject* UiSetup::BuildInterface(engine::Scene& scene) {
    engine::SceneObject* canvas = engine::WidgetFactory::CreateCanvas(scene, HudNames::Canvas);
    auto* scaler = canvas->GetComponent<engine::Canvas>();
    scaler->minScaleFactor = UiTypography::MinCanvasScale();
    // A 4:3 or 16:10 window keeps the generator's panel and its level panel side by side.
    scaler->landscapeKeepsReferenceWidth = true;
    UiTemplates::BuildHud(*canvas);

    auto* ui = scene.CreateObject("UIManager")->AddComponent<UIManager>();
    // The two notice templates are not set below, so they rely on the UI manager's own lookup at
    // first use.
    auto find = [](const char* name) { return engine::TemplateLibrary::Find(name); };
    ui->producibleTimeLeftPanel = find(HudNames::ProducibleTimeLeftPanelTemplate);
    ui->buyAnimalsPanel = find(HudNames::BuyAnimalsPanelTemplate);
    ui->plantingPanelPanel = find(HudNames::PlantingPanelTemplate);
    ui->generatorPanel = find(HudNames::GeneratorPanelTemplate);
    ui->storagePanelTemplate = find(HudNames::StoragePanelTemplate);
    ui->sleepingTextPanelTemplate = find(HudNames::SleepingTextPanelTemplate);
    ui->battleStatsPanelTemplate = find(HudNames::BattleStatsPanelTemplate);
    ui->builderPanelTemplate = find(HudNames::BuilderPanelTemplate);
    ui->battleStartedTextTemplate = find(HudNames::BattleStartedTextTemplate);
    ui->levelPanelTemplate = find(HudNames::LevelPanelTemplate);
    scene.CreateObject("NewcomerGuide")->AddComponent<NewcomerGuideController>();
    scene.CreateObject("GoalLine")->AddComponent<GoalLineController>();
    return canvas;
}

nlohmann::json UiSetup::DumpPanels(const engine::Scene& scene) {
    nlohmann::json panels = nlohmann::json::array();
    const engine::SceneObject* root = engine::Canvas::FindRoot(scene);
    if (!root) return panels;
    static const std::string clone = "(Clone)";
    // Looks at direct children only, so a ready panel, which hangs under its anchor in the world,
    // is not listed.
    for (const auto& child : root->Children()) {
        const std::string& name = child->Name();
        // A panel whose destruction has been requested can still be among the children, but counts
        // as closed.
        if (!child->ActiveSelf() || child->IsDestroyRequested()) continue;
        // The length test must come first: for a name shorter than the suffix the unsigned
        // subtraction would wrap and compare would throw. For "Shop(Clone)", 11 - 7 = 4, so the
        // comparison starts at the bracket. Display parts built straight on the canvas, such as
        // "StatsPanel", lack the suffix and drop out.
        if (name.size() >= clone.size() && name.compare(name.size() - clone.size(), clone.size(), clone) == 0)
            panels.push_back(name);
    }
    return panels;
}

nlohmann::json UiSetup::ToPlaceValue(const engine::Scene& scene) {
    const engine::SceneObject* panel = scene.Find(HudNames::ToPlacePanel);
    // An active panel under an inactive parent counts as hidden too.
    if (!panel || !panel->ActiveInHierarchy()) return nullptr;
    // Must match the label name used in UiTemplates::BuildHud, or the answer is null even while
    // the counter shows.
    const engine::SceneObject* text = panel->Find("ToPlaceText");
    const auto* t = text ? text->GetComponent<engine::Text>() : nullptr;
    if (!t) return nullptr;
    // The answer is a JSON string, so a count of zero reads "0", not the number 0.
    return t->text;
}

}  // namespace oatvale
