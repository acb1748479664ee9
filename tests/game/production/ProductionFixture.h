/*
 * Builds a scene for each production test and drives it through scripted touches, one frame at a
 * time. SetUp resets the shared log and input, registers the layer and templates, then creates the
 * camera, the canvas and one object that carries the managers; the pointers to these are null
 * until it has run. A test places buildings with MakeBuilding, turns world points into screen
 * points with ScreenOf, and lets time pass through Frame or Tap. Count and ErrorLogged then read
 * the outcome back from the inventory and the log.
 */
#pragma once
// A small farm for production tests: the managers, a camera looking straight down, the interface
// root, a catalogue with round numbers and empty crop models, and helpers to tap and drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/TemplateLibrary.h"
#include "engine/ui/WidgetFactory.h"
#include "engine/ui/WidgetLayer.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/combat/CombatManager.h"
#include "game/session/GameManager.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/PlayerManager.h"
#include "game/grid/DragAndDropComponent.h"
#include "game/ui/UIManager.h"

namespace production_test {

// The real game manager without its start-up (no save file is read in unit tests).
class QuietGameManager : public oatvale::GameManager {
protected:
    // Both start-up hooks are emptied, so nothing the real manager does in them has happened when
    // a test runs.
    void Awake() override {}
    void Start() override {}
};

// Makes one catalogue entry; the icon name comes from the type's text. Item(Type::Apple, 100, 3,
// 4) takes 100 seconds, adds 3 to the stock and 4 XP on collection, and has no templates.
inline oatvale::ProducibleItem Item(oatvale::ProducibleItemType type, int seconds, int yield, int xp,
                                    std::vector<std::string> templates = {}) {
    oatvale::ProducibleItem item;
    item.ProducibleType = type;
    item.TimeToProduce = seconds;
    item.IncreaseOnCollection = yield;
    item.XPForCollection = xp;
    item.ItemSprite = "Icon_" + oatvale::ToString(type);
    item.Templates = std::move(templates);
    return item;
}

class ProductionFixture : public ::testing::Test {
protected:
    using Type = oatvale::ProducibleItemType;

    void SetUp() override {
        // Log and input are static and outlive a test, so whatever an earlier test left in them
        // has to go first.
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        engine::Input::Reset();
        // MakeBuilding looks this layer up by name, so it has to be defined before the first
        // building is made.
        engine::LayerMask::Define(8, "Draggable");
        engine::WidgetLayer::Install();
        // These are the names the catalogue entries below refer to. The builders add nothing, so a
        // crop brings no collider that a tap could hit.
        for (const char* name : {"TestCorn_S1", "TestCorn_S2", "TestCorn_S3", "TestCorn_R", "TestCarrot_R"})
            engine::TemplateLibrary::Add(engine::Template(name, [](engine::SceneObject&) {}));

        engine::Scene& scene = engine.GetScene();
        engine::SceneObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        // The camera stands 20 units up and is pitched by 90 degrees, so the ground's x and z
        // spread over the screen and a high object covers what lies under it.
        cameraObject->GetTransform().SetPosition({0, 20, 0});
        cameraObject->GetTransform().SetEulerAngles({90, 0, 0});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 10;

        canvas = engine::WidgetFactory::CreateCanvas(scene);

        engine::SceneObject* managers = scene.CreateObject("Managers");
        catalogue = managers->AddComponent<oatvale::ProducibleItemsManager>();
        // The production times all differ, so a test that reads the wrong entry sees a wrong time.
        // The number of templates varies too: four for corn, two for potato, one for wheat and
        // carrot, none for the rest.
        catalogue->SetProducibleItems({
            Item(Type::Corn, 60, 2, 5, {"TestCorn_S1", "TestCorn_S2", "TestCorn_S3", "TestCorn_R"}),
            Item(Type::Potato, 300, 2, 10, {"TestCorn_S1", "TestCorn_R"}),
            Item(Type::Wheat, 90, 2, 3, {"TestCorn_R"}),
            Item(Type::Carrot, 30, 4, 18, {"TestCarrot_R"}),
            Item(Type::Apple, 100, 3, 4),
            Item(Type::Pear, 200, 3, 6),
            Item(Type::CowFeed, 50, 1, 1),
            Item(Type::ChickenFeed, 40, 1, 1),
        });
        gameManager = managers->AddComponent<QuietGameManager>();
        managers->AddComponent<oatvale::CombatManager>();
        inventory = managers->AddComponent<oatvale::InventoryManager>();
        player = managers->AddComponent<oatvale::PlayerManager>();
        ui = managers->AddComponent<oatvale::UIManager>();
    }

    // Input is shared by the whole process; without this reset the last touches of a test could
    // reach the next one.
    void TearDown() override { engine::Input::Reset(); }

    // One frame with these touches (none by default).
    void Frame(float dt = 1.0f / 60, std::vector<engine::Touch> touches = {}) {
        // The touches are handed over before the frame runs, so that this frame is the one to see
        // them.
        engine::Input::SetFrameTouches(std::move(touches));
        engine.RunFrame(dt);
    }
    static engine::Touch TouchAt(engine::vec2 position, engine::TouchPhase phase) {
        engine::Touch t;
        t.position = position;
        t.phase = phase;
        return t;
    }
    // Finger down in one frame, up in the next.
    void Tap(engine::vec2 position, float dt = 1.0f / 60) {
        // A tap costs two frames, so game time moves on by twice dt: 1/30 of a second by default.
        // Productions keep running meanwhile.
        Frame(dt, {TouchAt(position, engine::TouchPhase::Began)});
        Frame(dt, {TouchAt(position, engine::TouchPhase::Ended)});
    }
    // Drops the depth of the projected point, since touches have two coordinates. It needs the
    // camera that SetUp makes.
    engine::vec2 ScreenOf(const engine::vec3& world) const {
        const engine::vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // A placed building the way the templates make it: collision volume, drag-and-drop, controller.
    template <class Controller>
    Controller* MakeBuilding(const std::string& name, oatvale::DraggableItemType type, const engine::vec3& position,
                             float height = 1) {
        // The controller is added last, when the object already has its layer, place, collider and
        // draggable record for it to find.
        engine::SceneObject* building = engine.GetScene().CreateObject(name);
        building->SetLayer(engine::LayerMask::NameToLayer("Draggable"));
        building->GetTransform().SetPosition(position);
        auto* box = building->AddComponent<engine::BoxCollider>();
        box->size = {2, height, 2};
        // Raising the centre by half the height puts the box on the building's origin: a height of
        // 3 gives a centre at 1.5 and a volume from 0 to 3.
        box->center = {0, height / 2, 0};
        auto* dragAndDrop = building->AddComponent<oatvale::DragAndDropComponent>();
        dragAndDrop->GetDraggable()->Type = type;
        // The place is stored twice, in the transform and in the record that gets saved; both must
        // start out equal.
        dragAndDrop->GetDraggable()->Position = position;
        dragAndDrop->GetDraggable()->Rotation = engine::quat(1, 0, 0, 0);
        return building->AddComponent<Controller>();
    }

    // The inventory is keyed by text, so the type is turned into its name first.
    int Count(Type type) const { return inventory->GetNumberOfItems(oatvale::ToString(type)); }
    bool ErrorLogged(const std::string& text) const {
        // Matches any part of a message, among the errors logged since SetUp cleared the log.
        for (const auto& e : engine::Log::Errors())
            if (e.find(text) != std::string::npos) return true;
        return false;
    }

    // Owns the scene in which the objects below live; the pointers are borrowed from it and must
    // not be deleted.
    engine::Engine engine;
    engine::Camera* camera = nullptr;
    engine::SceneObject* canvas = nullptr;
    oatvale::ProducibleItemsManager* catalogue = nullptr;
    QuietGameManager* gameManager = nullptr;
    oatvale::InventoryManager* inventory = nullptr;
    oatvale::PlayerManager* player = nullptr;
    oatvale::UIManager* ui = nullptr;
};

}  // namespace production_test
