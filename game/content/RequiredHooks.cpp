/*
 * Keeps a table of named tests, one for each hook, and turns the failing ones into a single error.
 * All builds the table once, Missing runs its tests against the given scene, and Check throws if
 * any name comes back. The tests read the live state whenever they run, so building the table
 * early does not fix their answers.
 */
#include "game/content/RequiredHooks.h"

#include <stdexcept>
#include <utility>

#include "engine/InterfaceHitTest.h"
#include "engine/Scene.h"
#include "engine/StateDump.h"
#include "engine/ads/AdvertisingService.h"
#include "engine/notifications/LocalNotificationService.h"
#include "engine/render/InterfaceDrawSource.h"
#include "game/ui/ItemToDragController.h"
#include "game/ui/UIManager.h"

namespace oatvale {
namespace {
using Hook = RequiredHooks::Hook;

// A hook the scene does not matter to.
Hook Global(std::string name, bool (*isSet)()) {
    // Adapts a plain yes-or-no function to the table's signature by ignoring the scene.
    return {std::move(name), [isSet](const engine::Scene&) { return isSet(); }};
}

// The key is captured by value because the test outlives this call. It asks whether the section
// was added, not whether it has anything to report yet.
Hook Section(const std::string& key) {
    return {"state dump section \"" + key + "\"",
            [key](const engine::Scene&) { return engine::StateDump::HasSection(key); }};
}

const UIManager::PanelInitialisers& Panels() { return UIManager::Initialisers(); }
}  // namespace

const std::vector<RequiredHooks::Hook>& RequiredHooks::All() {
    static const std::vector<Hook> hooks = [] {
        // The order here is the order of names in the error.
        std::vector<Hook> list = {
            {"scene builder", [](const engine::Scene& scene) { return scene.HasBuilder(); }},
            Global("interface hit test", &engine::InterfaceHitTest::HasProvider),
            Global("interface draw source", &engine::InterfaceDrawSource::HasProvider),
            Global("advertising service", &engine::AdvertisingService::IsInstalled),
            Global("notification service", &engine::LocalNotificationService::IsInstalled),
            Global("animal feeder", &ItemToDragController::HasAnimalFeeder),
            Global("drag item panel shower", [] { return bool(Panels().showDragItemPanel); }),
            Global("drag item panel hider", [] { return bool(Panels().hideDragItemPanel); }),
            Global("generator panel initialiser", [] { return bool(Panels().initGeneratorPanel); }),
            Global("level panel initialiser", [] { return bool(Panels().initLevelPanel); }),
        };
        // Each key must match the one given to StateDump::AddSection exactly, so renaming a
        // section means changing it here too.
        for (const char* key : {"player", "inventory", "catalogue", "game", "grid", "buildings", "battle", "panels",
                                "guide", "goal", "ads", "notifications", "audio"})
            list.push_back(Section(key));
        return list;
    }();
    return hooks;
}

std::vector<std::string> RequiredHooks::Missing(const engine::Scene& scene) {
    std::vector<std::string> missing;
    for (const Hook& hook : All())
        if (!hook.isSet(scene)) missing.push_back(hook.name);
    return missing;
}

void RequiredHooks::Check(const engine::Scene& scene) {
    const std::vector<std::string> missing = Missing(scene);
    if (missing.empty()) return;
    std::string names;
    // The separator is left out while the text is still empty: "scene builder" and "animal feeder"
    // give "scene builder, animal feeder".
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    throw std::runtime_error("the game did not install: " + names);
}

}  // namespace oatvale
