#include <gtest/gtest.h>

#include "engine/BoxCollider.h"
#include "engine/TemplateLibrary.h"
#include "game/production/TreeController.h"
#include "game/production/TreeProducibleController.h"
#include "game/save/ProducibleState.h"
#include "game/ui/HudNames.h"
#include "game/ui/UiTemplates.h"
#include "tests/game/production/ProductionFixture.h"

using namespace oatvale;
using production_test::ProductionFixture;

namespace {

// The shipped ready bubble over a ripe tree whose own volume is a thin post: a tap on the bubble
// beside the post meets only the bubble's volume, and collects the fruit.
class ReadyPanelTemplateTest : public ProductionFixture {};

TEST_F(ReadyPanelTemplateTest, TheShippedReadyBubbleIsHitByATapAndCollectsTheFruit) {
    UiTemplates::Register();
    catalogue->ProducibleReadyPanel = engine::TemplateLibrary::Find(HudNames::ProducibleReadyPanelTemplate);
    auto* tree = MakeBuilding<TreeController>("AppleTree", DraggableItemType::AppleTree, {0, 0, 0}, 1);
    tree->GetObject()->GetComponent<engine::BoxCollider>()->size = {0.1f, 1, 0.1f};
    auto state = std::make_shared<ProducibleState>("7c6b5a49-3828-4716-a5f4-e3d2c1b0a998");
    state->Type = ProducibleItemType::Apple;
    state->TotalTime = 100;
    state->IsReady = true;
    tree->LoadProducible(state);
    Frame(0.01f);
    ASSERT_NE(tree->GetProducible()->ProducibleReadyPanel(), nullptr);

    Tap(ScreenOf({0.55f, 1, 0.3f}));
    EXPECT_EQ(Count(Type::Apple), 3);
    EXPECT_EQ(tree->GetProducible()->ProducibleReadyPanel(), nullptr);
}

}  // namespace
