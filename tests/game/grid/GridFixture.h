/*
 * Builds a small working farm and drives it one frame at a time, so grid tests act through touches
 * as a player does. A world point is turned into a screen position by the camera, becomes a touch
 * for one frame, and reaches the managers when the engine runs that frame. Buildings enter through
 * the grid manager, either already placed or being picked up, and the cell helpers then read back
 * which cells they hold. Input, layers, the log and the interface hit test are shared by the whole
 * process, so SetUp resets or defines them before any object is made.
 */
#pragma once
// A farm for grid tests: the managers, the building templates, a camera looking straight down
// on a 30 x 30 grid at the world origin (screen right is +x, screen up is +z), terrain, and
// helpers to touch the screen at world points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/InterfaceHitTest.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/PhysicsBody.h"
#include "engine/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/WidgetLayer.h"
#include "game/camera/CameraController.h"
#include "game/combat/CombatManager.h"
#include "game/content/BuildingTemplates.h"
#include "game/session/GameManager.h"
#include "game/economy/ItemsToDropManager.h"
#include "game/economy/PlayerManager.h"
#include "game/grid/DragAndDropComponent.h"
#include "game/grid/GridManager.h"

namespace grid_test {

using engine::vec2;
using engine::vec3;
using oatvale::DraggableItemType;

// The real game manager without its start-up (no save file is read in unit tests).
class QuietGameManager : public oatvale::GameManager {
protected:
    // Both are emptied, so what the real start-up would connect, such as the edit mode toggle's
    // listener, is left to the test that needs it.
    void Awake() override {}
    void Start() override {}
};

class GridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        engine::Input::Reset();
        engine::InterfaceHitTest::SetProvider(nullptr);
        // The layers need their names before the terrain looks one up with NameToLayer below.
        engine::LayerMask::Define(8, "Draggable");
        engine::LayerMask::Define(10, "MainTerrain");
        oatvale::BuildingTemplates::Register();

        engine::Scene& scene = engine.GetScene();
        engine::SceneObject* rig = scene.CreateObject("CameraRig");
        rig->SetTag("MainCamera");
        // Above the middle of the grid, 15 being half of 30; the 90 degree pitch turns the view
        // straight down.
        rig->GetTransform().SetPosition({15, 50, 15});
        rig->GetTransform().SetEulerAngles({90, 0, 0});
        camera = rig->AddComponent<engine::Camera>();
        camera->orthographicSize = 16;
        rig->AddComponent<engine::PhysicsBody>();
        cameraController = rig->AddComponent<oatvale::CameraController>();
        // Limits far outside the grid on each side.
        cameraController->bottomLeftMinX = -100;
        cameraController->bottomLeftMinZ = -100;
        cameraController->topRightMaxX = 100;
        cameraController->topRightMaxZ = 100;

        engine::SceneObject* terrain = scene.CreateObject("Terrain");
        terrain->SetLayer(engine::LayerMask::NameToLayer("MainTerrain"));
        // The box is 1 high and centred at -0.5, so its top lies at height 0, level with the
        // buildings. At 80 wide around 15 it reaches from -25 to 55, well past the grid's edges.
        terrain->GetTransform().SetPosition({15, -0.5f, 15});
        terrain->AddComponent<engine::BoxCollider>()->size = {80, 1, 80};

        engine::SceneObject* managers = scene.CreateObject("Managers");
        gameManager = managers->AddComponent<QuietGameManager>();
        managers->AddComponent<oatvale::CombatManager>();
        player = managers->AddComponent<oatvale::PlayerManager>();
        oatvale::BuildingTemplates::AssignTo(*managers->AddComponent<oatvale::ItemsToDropManager>());

        // A bare object is enough, since tests only look at whether it is active.
        confirmButton = scene.CreateObject("ConfirmButton");
        gridManager = scene.CreateObject("GridManager")->AddComponent<oatvale::GridManager>();
        gridManager->width = 30;
        gridManager->height = 30;
        gridManager->DraggingObjectShadow = oatvale::BuildingTemplates::Marker();
        gridManager->confirmButton = confirmButton;
        // The first frame runs after the fields above are set, so the grid manager's first tick
        // sees its size, marker and button.
        Frame();
    }

    void TearDown() override {
        engine::Input::Reset();
        engine::WidgetLayer::Install();
    }

    void Frame(std::vector<engine::Touch> touches = {}, float dt = 1.0f / 60) {
        // Replaces the touches for this frame, so a call without arguments means that no finger is
        // down.
        engine::Input::SetFrameTouches(std::move(touches));
        engine.RunFrame(dt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Uses the camera as it stands now. If a drag moves the camera, the next call gives a
    // different screen position for the same world point.
    vec2 ScreenOf(const vec3& world) const {
        const vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The finger defaults to 0, so Down, Move and Up in a row read as one finger's gesture.
    static engine::Touch TouchAt(vec2 position, engine::TouchPhase phase, int finger = 0) {
        engine::Touch t;
        t.fingerId = finger;
        t.position = position;
        t.phase = phase;
        return t;
    }
    void Down(const vec3& world) { Frame({TouchAt(ScreenOf(world), engine::TouchPhase::Began)}); }
    void Move(const vec3& world) { Frame({TouchAt(ScreenOf(world), engine::TouchPhase::Moved)}); }
    void Up(const vec3& world) { Frame({TouchAt(ScreenOf(world), engine::TouchPhase::Ended)}); }
    // Finger down on `from`, one move per point, then up at the last point.
    void Drag(const vec3& from, const std::vector<vec3>& through) {
        // Two points take four frames: down, two moves and up. With no points it is a tap, down
        // and up at the start.
        Down(from);
        for (const vec3& p : through) Move(p);
        Up(through.empty() ? from : through.back());
    }

    // A building confirmed where it stands, as a loaded save would place it.
    engine::SceneObject* Placed(DraggableItemType type, const vec3& position) {
        // The counter keeps ids apart when a test places two buildings of the same kind.
        auto record = std::make_shared<oatvale::Draggable>("id-" + oatvale::ToString(type) + std::to_string(++made));
        record->Type = type;
        record->Position = position;
        record->Rotation = engine::Identity();
        // Passing true with a saved record places the building at once; New passes false and no
        // record, which leaves it being dragged.
        return gridManager->SpawnObjectInLocation(type, position, true, record);
    }
    // A new building picked up at `position`, as the builder panel spawns it.
    engine::SceneObject* New(DraggableItemType type, const vec3& position) {
        return gridManager->SpawnObjectInLocation(type, position, false, nullptr);
    }
    static oatvale::DragAndDropComponent& Drag(engine::SceneObject* building) {
        // The result is dereferenced unchecked, so the building must carry the component.
        return *building->GetComponent<oatvale::DragAndDropComponent>();
    }
    oatvale::CustomGrid& Grid() { return gridManager->Grid(); }
    int OccupiedCells() {
        int n = 0;
        Grid().ForEachCell([&](oatvale::Cell& c) { n += c.IsOccupied ? 1 : 0; });
        return n;
    }
    // Cells held by this building, as "x,y" strings in walk order.
    std::vector<std::string> CellsOf(const engine::SceneObject* building) {
        std::vector<std::string> out;
        Grid().ForEachCell([&](oatvale::Cell& c) {
            // Matching the id leaves out cells that other buildings occupy.
            if (c.IsOccupied && c.OccupiedById == building->GetInstanceID())
                out.push_back(std::to_string(c.X()) + "," + std::to_string(c.Y()));
        });
        return out;
    }
    // Lists x in the outer loop and y in the inner: Square(2, 3, 2) gives "2,3", "2,4", "3,3",
    // "3,4". Comparing it directly with CellsOf also compares the order.
    static std::vector<std::string> Square(int x0, int y0, int size) {
        std::vector<std::string> out;
        for (int i = x0; i < x0 + size; ++i)
            for (int j = y0; j < y0 + size; ++j) out.push_back(std::to_string(i) + "," + std::to_string(j));
        return out;
    }
    static engine::Color MarkerColour(engine::SceneObject* building) {
        engine::SceneObject* marker = Drag(building).Shadow();
        // An impossible colour stands for a missing marker or renderer, so it equals neither
        // kGreen nor kRed.
        if (!marker) return {-1, -1, -1, -1};
        auto* renderer = marker->GetComponentInChildren<engine::MeshRenderer>(true);
        return renderer ? renderer->GetMaterial().BaseColor() : engine::Color{-1, -1, -1, -1};
    }
    static bool Alive(const engine::Ref<engine::SceneObject>& ref) { return ref.Get() != nullptr; }
    bool ErrorLogged(const std::string& text) const {
        // Matches part of a message, so a test can give just the words it cares about.
        for (const auto& e : engine::Log::Errors())
            if (e.find(text) != std::string::npos) return true;
        return false;
    }

    static constexpr engine::Color kGreen{0, 1, 0, 1};
    static constexpr engine::Color kRed{1, 0, 0, 1};

    // Declared before the pointers below, which refer to objects its scene owns and must not be
    // used after it is gone.
    engine::Engine engine;
    engine::Camera* camera = nullptr;
    oatvale::CameraController* cameraController = nullptr;
    QuietGameManager* gameManager = nullptr;
    oatvale::PlayerManager* player = nullptr;
    oatvale::GridManager* gridManager = nullptr;
    engine::SceneObject* confirmButton = nullptr;
    int made = 0;
};

}  // namespace grid_test
