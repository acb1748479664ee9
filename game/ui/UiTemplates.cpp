#include "game/ui/UiTemplates.h"

#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/SphereCollider.h"
#include "engine/TemplateLibrary.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/AdaptiveRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WidgetFactory.h"
#include "game/core/UiTypography.h"
#include "game/production/ReadyBounce.h"
#include "game/ui/BattleBannerAnimation.h"
#include "game/ui/BattleResultPanelTemplate.h"
#include "game/ui/BattleStatsPanelController.h"
#include "game/ui/BuilderPanelController.h"
#include "game/ui/BuyAnimalsPanelController.h"
#include "game/ui/CategoryButtonController.h"
#include "game/ui/CategoryItemController.h"
#include "game/ui/CategoryPanelController.h"
#include "game/ui/FloatingTextAnimation.h"
#include "game/ui/GeneratorPanelTemplate.h"
#include "game/ui/HudNames.h"
#include "game/ui/InterfaceSprites.h"
#include "game/ui/InterfaceTexts.h"
#include "game/ui/LevelPanelTemplate.h"
#include "game/ui/LevelUpPanelTemplate.h"
#include "game/ui/MuteToggleController.h"
#include "game/ui/PanelColours.h"
#include "game/ui/ProducibleReadyPanelController.h"
#include "game/ui/ProducibleTimeLeftPanelController.h"
#include "game/ui/SleepTextPanelController.h"
#include "game/ui/StatsPanelController.h"
#include "game/ui/StoragePanelTemplate.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiKit.h"

namespace oatvale {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
using engine::vec2;
using W = engine::WidgetFactory;

namespace {

namespace palette {
using namespace panel_colours;
constexpr Color DarkPanel{0.14f, 0.18f, 0.24f, 0.84f};
// The builder's cream, a shade more see-through than the panels'.
constexpr Color Cream{0.99f, 0.96f, 0.88f, 0.97f};
constexpr Color XpFill{0.45f, 0.80f, 1, 1};
}  // namespace palette

// ---- Builder panel ---------------------------------------------------------------------------

constexpr float kCardWidth = 256, kCardHeight = 292;
constexpr float kTabRowStep = 52 + 12;  // a second row of tabs and the gap above it

void BuildCategoryItem(SceneObject& root) {
    // Wide enough for the longest name word on a line ("Комбикормовый") at the smallest caption.
    W::MakeWidget(root).Place({0, 0}, {0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight});
    W::AddImage(root, palette::Card, 18);
    UiKit::PreferredSize(root, kCardWidth, kCardHeight);
    root.AddComponent<engine::Button>();

    constexpr float caption = UiTypography::kCaption;
    UiKit::Label(root, "ItemName", "", caption, palette::Ink, {0.5f, 1}, {0.5f, 1}, {0, -6}, {kCardWidth - 8, 62},
                 TextAlign::Center, true, caption)
        .wrap = true;

    SceneObject* picture = W::Create(root, "ItemImage", {0.5f, 1}, {0.5f, 1}, {0, -70}, {112, 112});
    W::AddImage(*picture, palette::Band, 18, false);

    SceneObject* counts = W::Create(root, "NumberOfItemsPanel", {0.5f, 0}, {0.5f, 0}, {0, 52}, {10, 40});
    UiKit::Row(*counts, 4, true);
    UiKit::RowText(*counts, "CurrentNumberText", "0", caption, palette::Ink, true, 34);
    UiKit::RowText(*counts, "Slash", "/", caption, palette::Ink, false, 34);
    UiKit::RowText(*counts, "MaxNumberText", "0", caption, palette::Ink, true, 34);
    SceneObject* moreAt = W::Create(*counts, "MoreAtPanel", {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 40});
    UiKit::Row(*moreAt, 3, true);
    UiKit::RowText(*moreAt, "Arrow", "→", caption, palette::Ink, false, 34);
    SceneObject* levelImage = UiKit::Disc(*moreAt, "LevelImage", palette::Gold, {0, 0}, {0.5f, 0.5f}, {0, 0}, 40);
    UiKit::Label(*levelImage, "LevelRequiredText", "", caption, palette::Ink, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                 {40, 34}, TextAlign::Center, true, caption);
    moreAt->SetActive(false);
    SceneObject* max = UiKit::RowText(*counts, "MaxText", "MAX", caption, palette::Red, true, 34).GetObject();
    max->SetActive(false);

    SceneObject* cost = W::Create(root, "CostPanel", {0.5f, 0}, {0.5f, 0}, {0, 10}, {10, 38});
    UiKit::Row(*cost, 6, true);
    UiKit::Disc(*cost, "CoinImage", palette::Gold, {0, 0}, {0.5f, 0.5f}, {0, 0}, 28);
    UiKit::RowText(*cost, "CostText", "0", caption, palette::Ink, true, 34);

    auto* card = root.AddComponent<CategoryItemController>();
    card->turretSprite = engine::SpriteLibrary::Find("Icon_Turret");
}

void BuildCategoryPanel(SceneObject& root) {
    W::MakeWidget(root).Stretch();
    SceneObject* viewport = W::CreateStretched(root, "CategoryItemsViewport");
    W::AddImage(*viewport, palette::Band, 16);
    viewport->AddComponent<engine::RectMask>();
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    SceneObject* holder = W::Create(*viewport, "CategoryItemsHolder", {0, 0.5f}, {0, 0.5f}, {0, 0}, {10, kCardHeight});
    auto& row = UiKit::Row(*holder, 18, true);
    row.padding = {14, 14, 0, 0};
    scroll->content = holder->GetComponent<engine::RectTransform>();
    auto* panel = root.AddComponent<CategoryPanelController>();
    panel->itemPanelTemplate = engine::TemplateLibrary::Find(HudNames::CategoryItemTemplate);
}

void BuildCategoryButton(SceneObject& root) {
    W::MakeWidget(root).Place({0, 0}, {0.5f, 0.5f}, {0, 0}, {210, 52});
    W::AddImage(root, {0.93f, 0.89f, 0.80f, 1}, 14);
    auto* le = root.AddComponent<engine::LayoutElement>();
    le->preferredWidth = 210;
    // Narrower than the longest title at the least caption size, the tabs go on two rows.
    const auto& strings = InterfaceTexts::Strings();
    for (const std::string& title : {strings.Gardening(), strings.Farms(), strings.Other(), strings.Defense()})
        le->minWidth = std::max(le->minWidth, engine::TextMetrics::Size(title, UiTypography::kCaption, true).x + 16);
    root.AddComponent<engine::Button>();
    UiKit::InsetLabel(root, "Text", 6, "", UiTypography::kCaption, palette::Ink, TextAlign::Center, true,
                      UiTypography::kCaption);
    root.AddComponent<CategoryButtonController>();
}

void BuildBuilderPanel(SceneObject& root) {
    // Bottom left, leaving the build button, the edit-mode toggle and the counter in view.
    W::MakeWidget(root).Place({0, 0}, {0, 0}, {16, 12}, {960, 404});
    W::AddImage(root, palette::Cream, 24);
    SceneObject* tabs = W::Create(root, "CategoryButtonsHolder", {0.5f, 1}, {0.5f, 1}, {0, -14}, {932, 52});
    auto* tabsRect = tabs->GetComponent<engine::RectTransform>();
    tabsRect->anchorMin = {0, 1};
    tabsRect->anchorMax = {1, 1};
    tabsRect->sizeDelta = {-28, 52};
    auto* tabRow = tabs->AddComponent<engine::HorizontalLayoutGroup>();
    tabRow->spacing = 12;
    tabRow->childForceExpandCross = true;
    tabRow->shrinkChildrenToFit = true;  // a narrow screen: the tabs share the width
    tabRow->wrap = true;                 // and on a phone held upright they take two rows
    tabRow->childAlignment = engine::LayoutAlignment::Center;
    SceneObject* tabButton = W::Embed(*tabs, engine::TemplateLibrary::Get(HudNames::CategoryButtonTemplate));
    SceneObject* tab = W::Embed(root, engine::TemplateLibrary::Get(HudNames::CategoryPanelTemplate));
    auto* rt = tab->GetComponent<engine::RectTransform>();
    rt->Stretch();
    rt->sizeDelta = {-28, -94};
    rt->anchoredPosition = {0, -33};
    // On a narrow screen it stands above the build button, as wide as the screen allows; its cards
    // scroll. Narrower still (a phone upright), the panel grows by a row of tabs.
    auto* fit = root.AddComponent<engine::AdaptiveRect>();
    fit->narrowBelow = 1000;
    fit->narrow = engine::AdaptiveRect::Placement{{0.5f, 0}, {0.5f, 0}, {0, 162}, vec2{960, 404 + kTabRowStep}};
    // The panel width below which the four tabs cannot keep their least width in one row.
    const float twoRowsBelow = 4 * tabButton->GetComponent<engine::LayoutElement>()->minWidth + 3 * tabRow->spacing + 28;
    auto* tabsFit = tabs->AddComponent<engine::AdaptiveRect>();
    tabsFit->narrowBelow = twoRowsBelow;
    tabsFit->narrow = engine::AdaptiveRect::Placement{{0, 1}, {0.5f, 1}, {0, -14}, vec2{-28, 52 + kTabRowStep}};
    tabsFit->narrowAnchorMax = vec2{1, 1};
    auto* tabFit = tab->AddComponent<engine::AdaptiveRect>();
    tabFit->narrowBelow = twoRowsBelow;
    tabFit->narrow = engine::AdaptiveRect::Placement{{0, 0}, {0.5f, 0.5f}, {0, -33 - kTabRowStep / 2},
                                                     vec2{-28, -94 - kTabRowStep}};
    tabFit->narrowAnchorMax = vec2{1, 1};
    root.AddComponent<BuilderPanelController>();
}

// ---- World-anchored panels -------------------------------------------------------------------

void BuildTimeLeftPanel(SceneObject& root) {
    W::MakeWidget(root).Place({0, 0}, {0.5f, 0}, {0, 0}, {260, 100});
    W::AddImage(root, palette::DarkPanel, 16, false);
    SceneObject* bar = W::Create(root, "TimeLeftSlider", {0.5f, 0}, {0.5f, 0}, {0, 12}, {230, 18});
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->fillColor = palette::Green;
    slider->cornerRadius = 9;
    UiKit::Label(root, "ItemNameText", "", 22, palette::Gold, {0.5f, 1}, {0.5f, 1}, {0, -6}, {244, 30},
                 TextAlign::Center, true);
    UiKit::Label(root, "TimeLeftText", "", 24, palette::White, {0.5f, 1}, {0.5f, 1}, {0, -36}, {244, 30},
                 TextAlign::Center, true);
    root.AddComponent<ProducibleTimeLeftPanelController>();
}

void BuildBuyAnimalsPanel(SceneObject& root) {
    // Hangs below the farm's middle, clear of the pen, so the animals it adds are seen arriving.
    W::MakeWidget(root).Place({0, 0}, {0.5f, 2.1f}, {0, 0}, {250, 84});
    W::AddImage(root, palette::DarkPanel, 18);
    SceneObject* animal = W::Create(root, "AnimalSprite", {0, 0.5f}, {0, 0.5f}, {12, 0}, {60, 60});
    engine::Image& picture = W::AddImage(*animal, palette::White, 12, false);
    picture.preserveAspect = true;
    SceneObject* counts = W::Create(root, "Counts", {0.5f, 0.5f}, {0.5f, 0.5f}, {-4, 0}, {10, 40});
    UiKit::Row(*counts, 4, true);
    UiKit::RowText(*counts, "CurrentNumberOfAnimalsText", "0", 28, palette::White, true, 36);
    UiKit::RowText(*counts, "Slash", "/", 28, palette::White, false, 36);
    UiKit::RowText(*counts, "MaxNumberOfAnimalsText", "0", 28, palette::White, true, 36);
    SceneObject* add = UiKit::Disc(root, "AddAnimalButton", palette::Green, {1, 0.5f}, {1, 0.5f}, {-12, 0}, 60, true);
    add->AddComponent<engine::Button>();
    UiKit::Label(*add, "Plus", "+", 40, palette::White, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {50, 50}, TextAlign::Center,
                 true);
    auto* panel = root.AddComponent<BuyAnimalsPanelController>();
    panel->chickenSprite = InterfaceSprites::ModelPicture("Model_Chicken", "Icon_Egg");
    panel->cowSprite = InterfaceSprites::ModelPicture("Model_Cow", "Icon_Milk");
    panel->pigSprite = InterfaceSprites::ModelPicture("Model_Pig", "Icon_Pig");
    panel->sheepSprite = InterfaceSprites::ModelPicture("Model_Sheep", "Icon_Sheep");
}

void BuildSleepingTextPanel(SceneObject& root) {
    W::MakeWidget(root).Place({0, 0}, {0.5f, 0}, {0, 0}, {120, 90});
    const char* letters[] = {"z", "z", "Z"};
    for (int i = 0; i < 3; ++i) {
        SceneObject* letter = UiKit::Label(root, std::string("Letter") + std::to_string(i + 1), letters[i],
                                           22.0f + 6.0f * i, palette::White, {0, 0}, {0.5f, 0.5f},
                                           {26.0f + 34.0f * i, 20.0f + 22.0f * i}, {40, 40}, TextAlign::Center, true)
                                  .GetObject();
        letter->GetComponent<engine::Text>()->shadow = true;
        letter->AddComponent<engine::Animator>();
        letter->AddComponent<FloatingTextAnimation>();
    }
    root.AddComponent<SleepTextPanelController>();
}

// Unlike the other templates this one is made of sprite renderers in world units, because
// UIManager places it in the scene as a child of the building. The moving parts hang under
// "Background", which leaves the root's position and rotation to UIManager.
void BuildReadyPanel(SceneObject& root) {
    SceneObject* background = root.CreateChild("Background");
    auto* bubble = background->AddComponent<engine::SpriteRenderer>();
    bubble->sprite = InterfaceSprites::ReadyBubble();
    bubble->size = {1.5f, 1.5f};
    // The bubble floats over its building: nothing in front (the tree's own crown) hides it.
    bubble->GetMaterial().onTop = true;
    // With both sprites drawn on top of the scene, the sort order decides between them: the icon's
    // 101 has to stay above the bubble's 100, or the bubble would cover it.
    bubble->GetMaterial().sortOrder = 100;
    SceneObject* sprite = background->CreateChild("Sprite");
    sprite->GetTransform().SetLocalPosition({0, 0, -0.02f});
    auto* icon = sprite->AddComponent<engine::SpriteRenderer>();
    // An icon of 1.1 inside a bubble of 1.5 leaves a rim of 0.2 on every side. The collider's
    // radius of 0.75 further down is half the bubble's size and has to change with it.
    icon->size = {1.1f, 1.1f};
    icon->GetMaterial().onTop = true;
    icon->GetMaterial().sortOrder = 101;
    // The bubble turns to the camera; a ball of its size is what a tap's ray meets from any side.
    background->AddComponent<engine::SphereCollider>()->radius = 0.75f;
    // It hops, as a ripe crop does, so a ready building is told apart at a glance.
    auto* hop = background->AddComponent<ReadyBounce>();
    hop->height = 0.25f;
    // No squash: the bubble and its icon hop without being deformed.
    hop->squash = 0;
    root.AddComponent<ProducibleReadyPanelController>();
}

// ---- Battle ------------------------------------------------------------------------------------

void BuildBattleStatsPanel(SceneObject& root) {
    // Top right, clear of the stats on the left even on narrow screens.
    W::MakeWidget(root).Place({1, 1}, {1, 1}, {-16, -14}, {340, 72});
    W::AddImage(root, palette::DarkPanel, 18, false);
    // The battle cycle writes the message and the time.
    UiKit::Label(root, "BattleStatus", "", 22, palette::White, {0.5f, 1}, {0.5f, 1}, {0, -6}, {320, 30},
                 TextAlign::Center, false);
    UiKit::Label(root, "TimeText", "", 26, palette::Gold, {0.5f, 0}, {0.5f, 0}, {0, 6}, {320, 32}, TextAlign::Center,
                 true);
    // In a battle, the slimes left of the wave at the right of the time, after a slime's blob.
    SceneObject* left = W::Create(root, "WaveCount", {1, 0}, {1, 0}, {-12, 6}, {104, 32});
    W::AddImage(*W::Create(*left, "Blob", {0, 0.5f}, {0, 0.5f}, {0, 0}, {22, 18}), {0.45f, 0.82f, 0.36f, 1}, 9, false);
    UiKit::Label(*left, "WaveCountText", "", 24, palette::White, {1, 0.5f}, {1, 0.5f}, {0, 0}, {80, 32},
                 TextAlign::Right, true);
    left->SetActive(false);
    root.AddComponent<BattleStatsPanelController>();
}

void BuildBattleStartedText(SceneObject& root) {
    W::MakeWidget(root).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {900, 120});
    W::AddImage(root, {0.62f, 0.12f, 0.10f, 0.88f}, 28, false);
    root.AddComponent<engine::AdaptiveRect>();
    UiKit::InsetLabel(root, "Text", 20, InterfaceTexts::Strings().BattleInProgress(), 56, palette::White,
                      TextAlign::Center, true)
        .shadow = true;
    root.AddComponent<engine::Animator>();
    root.AddComponent<BattleBannerAnimation>();
}

// A dark box under the stats at the top, in the farm's own colours (news, not an alarm), with
// one line of white text that the caller writes.
engine::Text& Notice(SceneObject& root, float y, float height, float inset) {
    W::MakeWidget(root).Place({0.5f, 1}, {0.5f, 1}, {0, y}, {860, height});
    W::AddImage(root, palette::DarkPanel, 20, false);
    root.AddComponent<engine::AdaptiveRect>();
    return UiKit::InsetLabel(root, "Text", inset, "", 26, palette::White, TextAlign::Center, true);
}

// What the load mended, for a few seconds.
void BuildFarmRepairedNotice(SceneObject& root) {
    // Two lines' room: the Russian text of several repairs is long.
    Notice(root, -150, 100, 14).wrap = true;
    root.AddComponent<engine::Animator>();
    auto* animation = root.AddComponent<BattleBannerAnimation>();
    animation->fadeStartsAt = UIManager::FarmRepairedNoticeSeconds - animation->fadeSeconds - 0.1f;
}

// Below where the repaired notice shows; it stays, so it is one short line.
void BuildNoSaveNotice(SceneObject& root) { Notice(root, -260, 64, 10); }

}  // namespace

void UiTemplates::BuildHud(SceneObject& canvas) {
    // Top left: level with its progress, then coins.
    SceneObject* stats = W::Create(canvas, "StatsPanel", {0, 1}, {0, 1}, {16, -14}, {420, 72});
    SceneObject* xp = W::Create(*stats, "XPPanel", {0, 0.5f}, {0, 0.5f}, {0, 0}, {230, 64});
    W::AddImage(*xp, palette::DarkPanel, 20, false);
    SceneObject* bar = W::Create(*xp, "XPSlider", {0, 0.5f}, {0, 0.5f}, {62, 0}, {154, 22});
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->fillColor = palette::XpFill;
    slider->cornerRadius = 11;
    SceneObject* star = UiKit::Disc(*xp, "StarImage", palette::Gold, {0, 0.5f}, {0, 0.5f}, {4, 0}, 56);
    UiKit::Label(*star, "LevelText", "1", 28, palette::Ink, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {48, 40},
                 TextAlign::Center, true);
    SceneObject* coins = W::Create(*stats, "CoinsPanel", {0, 0.5f}, {0, 0.5f}, {244, 0}, {176, 64});
    W::AddImage(*coins, palette::DarkPanel, 20, false);
    UiKit::Disc(*coins, "CoinImage", palette::Gold, {0, 0.5f}, {0, 0.5f}, {12, 0}, 40);
    UiKit::Label(*coins, "CoinsAmountText", "0", 30, palette::White, {0, 0.5f}, {0, 0.5f}, {60, 0}, {106, 44},
                 TextAlign::Left, true);
    stats->AddComponent<StatsPanelController>();

    // Beside them, in the same row (the left edge stays free for the panels): the sound switch
    // (on = muted), a note struck through while muted.
    SceneObject* mute = W::Create(canvas, "MuteToggle", {0, 1}, {0, 1}, {452, -18}, {64, 64});
    W::AddImage(*mute, palette::DarkPanel, 20);
    mute->AddComponent<engine::Toggle>();
    UiKit::Label(*mute, "Note", "♪", 40, palette::White, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {58, 58},
                 TextAlign::Center, true);
    W::AddImage(*W::Create(*mute, "MutedBar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {54, 8}), palette::Red, 4, false);
    mute->AddComponent<MuteToggleController>();

    // Top right: the battle line.
    SceneObject* battle = W::Create(canvas, "BattleStatsPanel");
    BuildBattleStatsPanel(*battle);
    // A narrow screen has no room for it beside the stats: it goes to the bottom left corner, narrow
    // enough to leave the edit-mode toggle free on the narrowest phone.
    auto* fit = battle->AddComponent<engine::AdaptiveRect>();
    fit->narrowBelow = 900;
    fit->narrow = engine::AdaptiveRect::Placement{{0, 0}, {0, 0}, {16, 20}, vec2{290, 72}};

    // Bottom right: build, edit mode and the to-place counter on the build button's corner.
    SceneObject* build = W::Create(canvas, "BuildButton", {1, 0}, {1, 0}, {-20, 20}, {116, 116});
    W::AddImage(*build, palette::Green, 30);
    build->AddComponent<engine::Button>();
    W::AddImage(*W::Create(*build, "PlusH", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {58, 14}), palette::White, 7, false);
    W::AddImage(*W::Create(*build, "PlusV", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {14, 58}), palette::White, 7, false);

    SceneObject* edit = W::Create(canvas, "EditModeToggle", {1, 0}, {1, 0}, {-152, 20}, {96, 96});
    W::AddImage(*edit, palette::Blue, 26);
    edit->AddComponent<engine::Toggle>();
    // A four-square grid: arranging the farm.
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0) ? -13.0f : 13.0f, y = (i < 2) ? 13.0f : -13.0f;
        W::AddImage(*W::Create(*edit, "Cell" + std::to_string(i + 1), {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {20, 20}),
                    palette::White, 4, false);
    }

    SceneObject* toPlace = UiKit::Disc(canvas, "ToPlacePanel", palette::Red, {1, 0}, {0.5f, 0.5f}, {-126, 128}, 46);
    UiKit::Label(*toPlace, "ToPlaceText", "0", 24, palette::White, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 34},
                 TextAlign::Center, true);

    // Bottom centre: confirms the placement of a dragged building. The grid manager shows it only
    // while a building is dragged; it starts switched on so that the scene set-up can find it.
    SceneObject* confirm =
        UiKit::Disc(canvas, "ConfirmButton", palette::Green, {0.5f, 0}, {0.5f, 0}, {0, 24}, 100, true);
    confirm->AddComponent<engine::Button>();
    UiKit::Label(*confirm, "Check", "✓", 60, palette::White, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80},
                 TextAlign::Center, true);
    // Beside it: puts a new building away or a moved one back. Shown together with the confirm button.
    SceneObject* cancel =
        UiKit::Disc(canvas, "CancelButton", palette::DarkPanel, {0.5f, 0}, {0.5f, 0}, {-120, 34}, 80, true);
    cancel->AddComponent<engine::Button>();
    UiKit::Label(*cancel, "Cross", "✕", 44, palette::White, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64},
                 TextAlign::Center, true);
    // Where the battle line goes to the bottom left corner, the two stand above the bottom row,
    // clear of it and of the build button.
    for (auto [button, y] : {std::pair{confirm, 24.0f}, std::pair{cancel, 34.0f}}) {
        auto* rt = button->GetComponent<engine::RectTransform>();
        auto* above = button->AddComponent<engine::AdaptiveRect>();
        above->narrowBelow = fit->narrowBelow;
        above->narrow = engine::AdaptiveRect::Placement{{0.5f, 0}, rt->pivot, {rt->anchoredPosition.x, y + 136}, std::nullopt};
    }
}

void UiTemplates::Register() {
    using engine::Template;
    using engine::TemplateLibrary;
    // Parts first: the bigger templates embed them.
    TemplateLibrary::Add(Template(HudNames::CategoryItemTemplate, BuildCategoryItem));
    TemplateLibrary::Add(Template(HudNames::CategoryButtonTemplate, BuildCategoryButton));
    TemplateLibrary::Add(Template(HudNames::CategoryPanelTemplate, BuildCategoryPanel));
    TemplateLibrary::Add(Template(HudNames::BuilderPanelTemplate, BuildBuilderPanel));
    TemplateLibrary::Add(Template(HudNames::ProducibleTimeLeftPanelTemplate, BuildTimeLeftPanel));
    TemplateLibrary::Add(Template(HudNames::BuyAnimalsPanelTemplate, BuildBuyAnimalsPanel));
    TemplateLibrary::Add(Template(HudNames::SleepingTextPanelTemplate, BuildSleepingTextPanel));
    TemplateLibrary::Add(Template(HudNames::ProducibleReadyPanelTemplate, BuildReadyPanel));
    TemplateLibrary::Add(Template(HudNames::BattleStatsPanelTemplate, BuildBattleStatsPanel));
    TemplateLibrary::Add(Template(HudNames::BattleStartedTextTemplate, BuildBattleStartedText));
    TemplateLibrary::Add(Template(HudNames::FarmRepairedNoticeTemplate, BuildFarmRepairedNotice));
    TemplateLibrary::Add(Template(HudNames::NoSaveNoticeTemplate, BuildNoSaveNotice));
    GeneratorPanelTemplate::Register();
    StoragePanelTemplate::Register();
    LevelUpPanelTemplate::Register();
    BattleResultPanelTemplate::Register();
    LevelPanelTemplate::Register();
}

}  // namespace oatvale
