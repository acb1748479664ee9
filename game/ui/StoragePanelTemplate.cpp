/*
 * Builds the widget trees of the storage panel, its item tile and the sell panel in code, and
 * registers them as templates under fixed names. Each builder receives a root object, adds
 * children to it and attaches the controller that runs the result. Templates refer to one another
 * by name through TemplateLibrary, which is why Register adds them in order of dependence. The
 * child names matter as well: StoragePanelController finds its holder, total, title and close
 * button by them.
 */
#include "game/ui/StoragePanelTemplate.h"

#include "engine/SceneObject.h"
#include "engine/TemplateLibrary.h"
#include "engine/ui/AdaptiveRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFactory.h"
#include "game/core/UiTypography.h"
#include "game/ui/HudNames.h"
#include "game/ui/InterfaceTexts.h"
#include "game/ui/InventoryBuySellPanelController.h"
#include "game/ui/InventoryItemPanelController.h"
#include "game/ui/PanelColours.h"
#include "game/ui/StoragePanelController.h"
#include "game/ui/UiKit.h"

namespace oatvale {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
using engine::vec2;
using W = engine::WidgetFactory;

namespace colours {
using namespace panel_colours;
constexpr Color Edge{0.55f, 0.42f, 0.27f, 1};
}  // namespace colours

// The side sets both the disc and its sign, whose font is 0.7 of it: a side of 58 gives 40.6. The
// Button sits on the disc itself, so the returned object is the one to add a click listener to.
SceneObject* RoundButton(SceneObject& parent, const std::string& name, const char* sign, Color color, vec2 anchor,
                         vec2 pos, float side) {
    SceneObject* o = UiKit::Disc(parent, name, color, anchor, {0.5f, 0.5f}, pos, side, true);
    o->AddComponent<engine::Button>();
    UiKit::Label(*o, "Sign", sign, side * 0.7f, colours::White, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {side, side},
                 TextAlign::Center, true);
    return o;
}

// ---- Tile --------------------------------------------------------------------------------------

void BuildTile(SceneObject& root) {
    // ArrangeTiles reads this size from the first tile and uses it as the grid step for all of
    // them; it also overwrites the anchors, pivot and position given here.
    W::MakeWidget(root).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 120});
    W::AddImage(root, colours::Card, 14);
    // A touch anywhere on the tile opens the sell panel.
    SceneObject* image = W::Create(root, "ItemImage", {0.5f, 1}, {0.5f, 1}, {0, -6}, {74, 74});
    W::AddImage(*image, colours::White, 0, true).preserveAspect = true;
    UiKit::Label(root, "NumberOfItemsText", "0", 28, colours::Ink, {0.5f, 0}, {0.5f, 0}, {0, 4}, {88, 34},
                 TextAlign::Center, true);
    auto* tile = root.AddComponent<InventoryItemPanelController>();
    // Looked up by name when the builder runs, so the sell panel has to be registered by then.
    tile->inventoryBuySellPanelTemplate = engine::TemplateLibrary::Find(StoragePanelTemplate::kSellPanelTemplate);
}

// ---- Sell panel ----------------------------------------------------------------------------------

void BuildSellPanel(SceneObject& root) {
    W::MakeWidget(root).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {330, 312});
    // The edge colour fills the whole root and the stretched background covers all but a thin rim,
    // which is left as the border.
    W::AddImage(root, colours::Edge, 22);
    SceneObject* background = W::CreateStretched(root, "Background", 4);
    W::AddImage(*background, colours::Panel, 19, false);

    SceneObject* sprite = W::Create(root, "ItemSprite", {0, 1}, {0, 1}, {16, -14}, {74, 74});
    W::AddImage(*sprite, colours::White, 0, false).preserveAspect = true;
    // Starts at 100, clear of the sprite that ends at 16 + 74 = 90, and ends at 314, which leaves
    // 16 to the right edge of the 330 wide panel. Long names wrap within that width.
    engine::Text& name = UiKit::Label(root, "ItemName", "", 28, colours::Ink, {0, 1}, {0, 1}, {100, -14}, {214, 74},
                                      TextAlign::Left, true);
    name.wrap = true;

    // Quantity: minus, "price x quantity", plus.
    RoundButton(root, "MinusSign", "−", colours::Red, {0, 1}, {46, -126}, 58);
    SceneObject* cost = W::Create(root, "CostAndNumberOfItemsPanel", {0.5f, 1}, {0.5f, 0.5f}, {0, -126}, {170, 50});
    W::AddImage(*cost, colours::Band, 12, false);
    UiKit::Label(*cost, "CostAndNumberOfItemsText", "0 x 0", 28, colours::Ink, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                 {160, 44}, TextAlign::Center, true);
    RoundButton(root, "PlusSign", "+", colours::Green, {1, 1}, {-46, -126}, 58);

    // What the chosen units fetch, and the sale.
    SceneObject* sell = W::Create(root, "SellPanel", {0.5f, 0}, {0.5f, 0}, {0, 78}, {298, 62});
    SceneObject* coin = W::Create(*sell, "CoinImage", {0, 0.5f}, {0, 0.5f}, {4, 0}, {32, 32});
    W::AddImage(*coin, colours::Gold, 16, false);
    UiKit::Label(*sell, "SellCoinsAmount", "0", 32, colours::Ink, {0, 0.5f}, {0, 0.5f}, {44, 0}, {92, 50},
                 TextAlign::Left, true);
    // Held to the right edge, it begins at 298 - 156 = 142, just past the amount, which ends at 44
    // + 92 = 136.
    SceneObject* confirm = W::Create(*sell, "ConfirmButton", {1, 0.5f}, {1, 0.5f}, {0, 0}, {156, 58});
    W::AddImage(*confirm, colours::Green, 18);
    confirm->AddComponent<engine::Button>();
    engine::Text& sellText = UiKit::Label(*confirm, "SellText", InterfaceTexts::Strings().Sell(), 28, colours::White,
                                          {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {146, 50}, TextAlign::Center, true);
    sellText.minFontSize = UiTypography::kCaption;

    // One unit for its buy price.
    SceneObject* buyPanel = W::Create(root, "BuyPanel", {0.5f, 0}, {0.5f, 0}, {0, 12}, {298, 56});
    SceneObject* buy = W::Create(*buyPanel, "BuyButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {298, 56});
    W::AddImage(*buy, colours::Blue, 18);
    buy->AddComponent<engine::Button>();
    // The children of the row are created in reading order: the text, the coin, then the price.
    UiKit::Row(*buy, 8, false);
    UiKit::RowText(*buy, "BuyText", InterfaceTexts::Strings().Buy() + " 1", 26, colours::White, true, 44);
    UiKit::Disc(*buy, "CoinImage", colours::Gold, {0, 0}, {0.5f, 0.5f}, {0, 0}, 28);
    UiKit::RowText(*buy, "BuyCostText", "0", 26, colours::White, true, 44);

    root.AddComponent<InventoryBuySellPanelController>();
}

// ---- Storage panel ---------------------------------------------------------------------------------

void BuildStoragePanel(SceneObject& root) {
    // Below the stats and clear of the build button; on a narrow screen taller, for fewer columns.
    W::MakeWidget(root).Place({0.5f, 1}, {0.5f, 1}, {0, -100}, {1100, 444});
    W::AddImage(root, colours::Panel, 26);
    auto* fit = root.AddComponent<engine::AdaptiveRect>();
    fit->narrowBelow = 1150;
    // Only the height differs from the wide placement. Less the 160 kept for title and total, 444
    // leaves a viewport of 284 and 700 leaves 540. With tiles 120 high and the default spacing of
    // 8, that shows two rows (264 with margins) or four (520) before scrolling is needed.
    fit->narrow = engine::AdaptiveRect::Placement{{0.5f, 1}, {0.5f, 1}, {0, -100}, engine::vec2{1100, 700}};
    UiKit::Label(root, "PanelName", InterfaceTexts::Strings().Storage(), 38, colours::Ink, {0.5f, 1}, {0.5f, 1},
                 {0, -10}, {700, 54}, TextAlign::Center, true);
    RoundButton(root, "CloseButton", "×", colours::Red, {1, 1}, {-44, -40}, 60);

    SceneObject* viewport = W::CreateStretched(root, "ItemsViewport");
    auto* viewportRect = viewport->GetComponent<engine::RectTransform>();
    // The viewport is stretched over the panel, so a negative size means insets: 16 on each side
    // and 160 in height altogether.
    viewportRect->sizeDelta = {-32, -160};  // 72 for the title above, 88 for the total below
    // Moves the centre up by half the difference of the two insets, (88 - 72) / 2 = 8; without it
    // both would be 80.
    viewportRect->anchoredPosition = {0, 8};
    W::AddImage(*viewport, colours::Band, 18, false);
    // The rows scroll when they do not all fit (a small phone): none is drawn over the title or
    // the total.
    viewport->AddComponent<engine::RectMask>();
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    // The pivot on the top edge makes the holder grow downwards when ArrangeTiles replaces its
    // height of 10 with that of the rows. The path ItemsViewport/InventoryItemsHolder must match
    // kItemsHolderPath, or the controller's Awake throws.
    SceneObject* holder = W::Create(*viewport, "InventoryItemsHolder", {0, 1}, {0.5f, 1}, {0, 0}, {0, 10});
    // Stretches the holder between the viewport's sides; with a size of 0 in x it is exactly as
    // wide, and that width decides the number of columns.
    holder->GetComponent<engine::RectTransform>()->anchorMax = {1, 1};
    scroll->content = holder->GetComponent<engine::RectTransform>();

    SceneObject* capacity = W::Create(root, "CapacityPanel", {0.5f, 0}, {0.5f, 0}, {0, 16}, {360, 56});
    W::AddImage(*capacity, colours::Band, 16, false);
    UiKit::Row(*capacity, 12, false);
    UiKit::RowText(*capacity, "TotalText", InterfaceTexts::Strings().Total(), 30, colours::Ink, true, 48);
    // Found through kTotalTextPath; if the names part ways the panel still opens, but its total
    // stays at "0".
    UiKit::RowText(*capacity, "TotalNumberOfItemsText", "0", 32, colours::Ink, true, 48);

    auto* panel = root.AddComponent<StoragePanelController>();
    panel->inventoryItemPanelTemplate = engine::TemplateLibrary::Find(StoragePanelTemplate::kTileTemplate);
}

}  // namespace

void StoragePanelTemplate::Register() {
    // The sell panel first: the tile refers to it.
    engine::TemplateLibrary::Add(engine::Template(kSellPanelTemplate, BuildSellPanel));
    engine::TemplateLibrary::Add(engine::Template(kTileTemplate, BuildTile));
    // The panel comes after the tile for the same reason: its builder looks the tile up by name.
    engine::TemplateLibrary::Add(engine::Template(HudNames::StoragePanelTemplate, BuildStoragePanel));
}

}  // namespace oatvale
