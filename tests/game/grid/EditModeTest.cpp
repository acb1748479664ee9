#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "tests/game/grid/GridFixture.h"

namespace grid_test {
namespace {

// The edit-mode switch as the heads-up display has it: a toggle whose image shows the mode,
// listened to the way the game manager's first tick wires it.
class EditModeTest : public GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        engine::SceneObject* o = engine.GetScene().CreateObject("EditModeToggle");
        image = o->AddComponent<engine::Image>();
        image->color = kMain;
        toggle = o->AddComponent<engine::Toggle>();
        toggle->SetTargetGraphic(image);
        gameManager->enterEditorViewToggle = toggle;
        toggle->onValueChanged.AddListener([this](bool v) {
            ++notified;
            gameManager->OnEnterEditorViewToggleValueChanged(v);
        });
    }

    static constexpr engine::Color kMain{0.2f, 0.6f, 1, 1};
    engine::Image* image = nullptr;
    engine::Toggle* toggle = nullptr;
    int notified = 0;
};

TEST_F(EditModeTest, SwitchingOnGreysTheToggleAndSwitchingOffPutsADraggedBuildingBack) {
    gameManager->SetIsInEditMode(true);
    EXPECT_TRUE(gameManager->IsInEditMode());
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(image->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(notified, 1);

    engine::SceneObject* house = Placed(DraggableItemType::MainHouse, {10, 0, 10});
    gridManager->SetCurrentlyDraggingObject(house);
    gridManager->PlaceOnCell(*house, {14, 0, 12});
    toggle->SetIsOn(false);  // the player switches edit mode off
    EXPECT_FALSE(gameManager->IsInEditMode());
    EXPECT_EQ(house->GetTransform().Position(), vec3(10, 0, 10));
    EXPECT_EQ(gridManager->CurrentlyDraggingObject(), nullptr);
    EXPECT_FALSE(confirmButton->ActiveSelf());
    // Back to the colour read at the first tick, which the fixture's manager skips: white.
    EXPECT_EQ(image->color, (engine::Color{1, 1, 1, 1}));

    // Picking a building up switches edit mode on through the same toggle.
    gridManager->SetCurrentlyDraggingObject(house);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(gameManager->IsInEditMode());
}

}  // namespace
}  // namespace grid_test
