#include "world/WorldMainPrefab.h"

#include <string>

#include "localization/TextLocalizationController.h"
#include "platform/Settings.h"
#include "platform/SpriteLoader.h"
#include "platform/Tween.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragSurface.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"
#include "world/SpriteChangeController.h"
#include "world/TreasureMarkFollower.h"
#include "world/WorldMainUIController.h"
#include "world/WorldManager.h"

namespace {

constexpr const char* kFont = "Fonts/Roboto-Medium";

Text& Localized(Node& parent, std::string_view name, std::string_view id, Vector2 position, Vector2 size,
                int fontSize, Color color) {
    Text& text = UiKit::Label(parent, name, position, size, fontSize, color);
    text.bold = true;
    text.bestFit = true;
    text.bestFitMin = fontSize / 2;
    auto& label = text.node().AddComponent<TextLocalizationController>();
    label._localizationId = id;
    return text;
}

// A round cream button with an icon and, optionally, a small caption under it.
Button& IconButton(Node& parent, std::string_view name, std::string_view icon, Vector2 position, float size,
                   std::string_view captionId = {}) {
    Image& face = UiKit::Picture(parent, name, "Sprites/World/Button_Round_Cream", position, {size, size});
    face.raycastTarget = true;
    auto& button = face.node().AddComponent<Button>();
    UiKit::Picture(face.node(), "Icon", icon, {0, 4}, {size * 0.62f, size * 0.62f});
    if (!captionId.empty()) {
        Localized(face.node(), "Caption", captionId, {0, -size * 0.5f - 12}, {size + 50, 30}, 22, UiKit::Ink());
    }
    return button;
}

RectTransform& Layout(Node& node) { return *node.GetComponent<RectTransform>(); }

// A bar anchored to the top or the bottom edge of the screen, full width.
Node& EdgeBar(Node& parent, std::string_view name, bool top, float height) {
    Node& bar = UiKit::Child(parent, name, {0, 0}, {0, height});
    RectTransform& rect = Layout(bar);
    rect.anchorMin = {0, top ? 1.0f : 0.0f};
    rect.anchorMax = {1, top ? 1.0f : 0.0f};
    rect.pivot = {0.5f, top ? 1.0f : 0.0f};
    return bar;
}

// A quick side-to-side shake: the locked button refusing.
Animation::Clip ShakeClip() {
    return {[](Node& node) {
                node.transform.SetLocalEulerAngles({0, 0, 0});
                Tween::Value(node, 0, 1, 0.45f, [target = Ref<Node>(node)](float t) {
                    if (target) target->transform.SetLocalEulerAngles({0, 0, 6.0f * std::sin(t * 18.85f) * (1 - t)});
                });
            },
            0.45f};
}

void BuildTop(Node& contents, WorldMainUIController& ui) {
    Node& top = EdgeBar(contents, "TopUI", true, 420);
    ui._topUIAnchor = Layout(top);

    ui._shopButton = &IconButton(top, "Button_Shop", "Sprites/World/Icon_Shop", {-300, -70}, 96, "World_Shop");
    ui._settingButton =
        &IconButton(top, "Button_Setting", "Sprites/World/Icon_Settings", {300, -70}, 96, "World_Settings");
    for (Button* b : {ui._shopButton.Get(), ui._settingButton.Get()}) {
        Layout(b->node()).anchorMin = Layout(b->node()).anchorMax = {0.5f, 1};
    }

    // The country ribbon: the country-selection control, with its locked look for the unlock action.
    Image& ribbon = UiKit::Picture(top, "CountrySelect", "Sprites/World/Ribbon", {0, -92}, {460, 115});
    Layout(ribbon.node()).anchorMin = Layout(ribbon.node()).anchorMax = {0.5f, 1};
    ribbon.raycastTarget = true;
    ui._countrySelectButton = &ribbon.node().AddComponent<Button>();
    auto& sprites = ribbon.node().AddComponent<SpriteChangeController>();
    sprites._sprite = {LoadSprite("Sprites/World/Ribbon", 460, 115), LoadSprite("Sprites/World/Ribbon_Locked", 460, 115)};
    ui._buttonSpriteChangeCtrl = sprites;
    auto& unlock = ribbon.node().AddComponent<Animation>();
    unlock.AddClip("CountrySelect_Unlock", {[](Node& node) {
                                                node.transform.SetLocalScale(Vector3(0.8f));
                                                Tween::Scale(node, 1.0f, 0.5f, Ease::OutBack);
                                            },
                                            0.5f});
    ui._buttonUnlockAni = unlock;
    auto& nameGroup = ribbon.node().AddComponent<CanvasGroup>();
    ui._countryNameUIGroup = nameGroup;
    Text& name = Localized(ribbon.node(), "Text", "Country_0", {0, 10}, {330, 70}, 46, Color::White());
    name.font = kFont;
    ui._countryNameText = name;

    Node& dots = UiKit::Child(top, "Dots", {0, -178}, {300, 30}, {0.5f, 1});
    for (int i = 0; i < 7; ++i) {
        Image& dot = UiKit::Picture(dots, "Dot_" + std::to_string(i), "Sprites/World/Dot",
                                    {-108.0f + 36.0f * static_cast<float>(i), 0}, {24, 24});
        ui._countryIndexDotImage.push_back(dot);
    }

    // The treasure notice: tapping it browses to the treasure's country.
    Image& notice = UiKit::Picture(top, "TreasurePopup", "Sprites/UI/Panel", {0, -280}, {560, 128}, true);
    Layout(notice.node()).anchorMin = Layout(notice.node()).anchorMax = {0.5f, 1};
    notice.raycastTarget = true;
    notice.color = Color(1, 1, 1, 0.96f);
    ui._treasurePopupObject = notice.node();
    ui._treasurePopupButton = &notice.node().AddComponent<Button>();
    UiKit::Picture(notice.node(), "Chest", "Sprites/World/Treasure_Chest", {-218, 4}, {96, 96});
    Text& script = UiKit::Label(notice.node(), "Text", {-26, -12}, {276, 64}, 26, UiKit::Ink());
    script.alignment = TextAnchor::MiddleLeft;
    script.bestFit = true;
    script.bestFitMin = 16;
    ui._treasurePopupScript = script;
    Localized(notice.node(), "Title", "World_Treasure_Title", {-30, 34}, {268, 30}, 22, UiKit::Coral())
        .alignment = TextAnchor::MiddleLeft;
    Image& timerPill = UiKit::Picture(notice.node(), "Timer", "Sprites/World/Timer_Pill", {196, 0}, {128, 52}, true);
    Text& timer = UiKit::Label(timerPill.node(), "Text", {0, 2}, {118, 44}, 30, Color::White());
    timer.bold = true;
    timer.wrap = false;
    timer.text = "30:00";
    ui._treasurePopupTimerText = timer;
}

void BuildBottom(Node& contents, WorldMainUIController& ui) {
    Node& bottom = EdgeBar(contents, "BottomUI", false, 420);
    ui._bottomUIAnchor = Layout(bottom);

    // Drawn at its shown size rather than sliced: the pill keeps its highlight whole.
    Image& playFace = UiKit::Picture(bottom, "Button_Play", "Sprites/UI/Button_Pill", {0, 262}, {380, 130});
    Layout(playFace.node()).anchorMin = Layout(playFace.node()).anchorMax = {0.5f, 0};
    playFace.raycastTarget = true;
    Button& play = playFace.node().AddComponent<Button>();
    Localized(playFace.node(), "Text", "World_Play", {0, 8}, {300, 84}, 54, Color::White());
    ui._playButtonObject = play.node();
    ui._playButton = play;

    Image& locked = UiKit::Picture(bottom, "Button_PlayLock", "Sprites/World/Button_Pill_Locked", {0, 262}, {380, 130});
    Layout(locked.node()).anchorMin = Layout(locked.node()).anchorMax = {0.5f, 0};
    locked.raycastTarget = true;
    ui._playLockButton = &locked.node().AddComponent<Button>();
    UiKit::Picture(locked.node(), "Icon", "Sprites/World/Icon_Lock", {-112, 6}, {64, 64});
    Localized(locked.node(), "Text", "World_Locked", {28, 6}, {220, 70}, 42, Color::White());
    locked.node().AddComponent<Animation>().AddClip("PlayButtonGuide_Locked", ShakeClip());
    ui._playLockButtonObject = locked.node();
    locked.node().SetActive(false);

    // The warning over the locked button: pops in, waits, fades away.
    Image& warning = UiKit::Picture(bottom, "PlayLockMessage", "Sprites/UI/Panel", {0, 390}, {600, 96}, true);
    Layout(warning.node()).anchorMin = Layout(warning.node()).anchorMax = {0.5f, 0};
    Text& warningText = Localized(warning.node(), "Text", "World_Locked_Warning", {0, 2}, {560, 70}, 26, UiKit::Ink());
    warningText.bold = false;
    auto& warningGroup = warning.node().AddComponent<CanvasGroup>();
    warningGroup.alpha = 0;
    warningGroup.blocksRaycasts = false;
    warning.node().AddComponent<Animation>().AddClip(
        "PlayButtonUnlock_WarningMessage",
        {[](Node& node) {
             auto& group = *node.GetComponent<CanvasGroup>();
             group.alpha = 0;
             node.transform.SetLocalScale(Vector3(0.85f));
             Tween::Fade(group, 1.0f, 0.2f, Ease::OutQuad);
             Tween::Scale(node, 1.0f, 0.3f, Ease::OutBack);
             Tween::Fade(group, 0.0f, 0.4f, Ease::InQuad).Delay(2.0f);
         },
         2.4f});
    ui._playLockMessage = warning.node();

    // The bar of the other screens.
    Image& bar = UiKit::Picture(bottom, "Bar", "Sprites/UI/Panel", {0, 96}, {620, 150}, true);
    Layout(bar.node()).anchorMin = Layout(bar.node()).anchorMax = {0.5f, 0};
    bar.color = Color(1, 1, 1, 0.9f);
    ui._buildingInfoButton =
        &IconButton(bar.node(), "Button_BuildingInfo", "Sprites/World/Icon_Buildings", {-190, 14}, 92, "World_Buildings");
    ui._collectionButton =
        &IconButton(bar.node(), "Button_Collection", "Sprites/World/Icon_Collection", {0, 14}, 92, "World_Collection");
    ui._photoLibraryButton =
        &IconButton(bar.node(), "Button_PhotoLibrary", "Sprites/World/Icon_Album", {190, 14}, 92, "World_Album");
    ui._buildingNotiImage = UiKit::Picture(ui._buildingInfoButton->node(), "Image_Noti", "Sprites/UI/Badge",
                                           {32, 32}, {30, 30});
    ui._collectionNotiImage =
        UiKit::Picture(ui._collectionButton->node(), "Image_Noti", "Sprites/UI/Badge", {32, 32}, {30, 30});

    Button& reset = UiKit::PillButton(bottom, "Button_CheatDelete", "Sprites/UI/Button_Pill_Cream", {0, 0},
                                      {200, 64}, UiKit::Ink());
    Layout(reset.node()).anchorMin = Layout(reset.node()).anchorMax = {1, 0};
    Layout(reset.node()).anchoredPosition = {-120, 262};
    reset.node().Find("Text")->GetComponent<Text>()->text = "Reset";
    // A developer's tool only.
    reset.node().SetActive(Settings::GetBool("cheatButtons"));
    ui._cheatDeleteButton = reset;
}

}  // namespace

void WorldMainPrefab::AddTreasureMarks(WorldMainUIController& ui, WorldManager& world) {
    if (!ui._rootObject) return;
    Node& contents = *ui._rootObject;
    Node& block = UiKit::Fill(contents, "TreasureItems");
    // Over the globe and under every button: just after the swipe area.
    block.SetSiblingIndex(1);
    ui._treasureItemObject = block;
    for (int slot = 0; slot < static_cast<int>(world._openCountryList.size()); ++slot) {
        Node& mark = UiKit::Child(block, "TreasureItem_" + std::to_string(slot), {0, 0}, {104, 112}, {0, 0});
        Layout(mark).pivot = {0.5f, 0};
        auto& group = mark.AddComponent<CanvasGroup>();
        group.blocksRaycasts = false;
        UiKit::Picture(mark, "Bubble", "Sprites/World/Mark_Bubble", {0, 0}, {104, 112});
        UiKit::Picture(mark, "Chest", "Sprites/World/Treasure_Chest", {0, 16}, {64, 64});
        Image& pill = UiKit::Picture(mark, "Timer", "Sprites/World/Timer_Pill", {0, -26}, {92, 34}, true);
        Text& timer = UiKit::Label(pill.node(), "Text", {0, 1}, {86, 30}, 22, Color::White());
        timer.bold = true;
        timer.wrap = false;
        ui._treasureItemTimerText.push_back(timer);
        auto& follow = mark.AddComponent<TreasureMarkFollower>();
        if (const Ref<Node>& open = world._openCountryList[static_cast<size_t>(slot)]) follow._country = open->parent();
        follow._globe = world._earthObject;
        follow._group = group;
        // Above the country's flag.
        follow._lift = 1.0f;
        follow._keepBelow = ui._treasurePopupObject;
        ui._treasureItemList.push_back(mark);
    }
}

WorldMainUIController& WorldMainPrefab::Create(Node& parent) {
    Node& root = UiKit::Fill(parent, "WorldMainUI");
    auto& ui = root.AddComponent<WorldMainUIController>();
    Node& contents = UiKit::Fill(root, "Contents");
    ui._rootObject = contents;

    // The swipe area first, under every button.
    Node& swipe = UiKit::Fill(contents, "SwipeArea");
    auto& area = swipe.AddComponent<Image>();
    area.color = Color::Clear();
    ui._swipeImage = area;
    auto& drag = swipe.AddComponent<DragSurface>();
    Ref<WorldMainUIController> controller = ui;
    drag.onBeginDrag = [controller](const PointerEventData& e) {
        if (controller) controller->OnBeginDrag(e);
    };
    drag.onDrag = [controller](const PointerEventData& e) {
        if (controller) controller->OnDrag(e);
    };
    drag.onEndDrag = [controller](const PointerEventData& e) {
        if (controller) controller->OnDragEnd(e);
    };

    Node& middle = UiKit::Child(contents, "Browse", {0, 40}, {0, 120});
    Layout(middle).anchorMin = {0, 0.5f};
    Layout(middle).anchorMax = {1, 0.5f};
    ui._leftButton = &IconButton(middle, "Button_Left", "Sprites/World/Arrow_Left", {0, 0}, 96);
    Layout(ui._leftButton->node()).anchorMin = Layout(ui._leftButton->node()).anchorMax = {0, 0.5f};
    Layout(ui._leftButton->node()).anchoredPosition = {64, 0};
    ui._rightButton = &IconButton(middle, "Button_Right", "Sprites/World/Arrow_Right", {0, 0}, 96);
    Layout(ui._rightButton->node()).anchorMin = Layout(ui._rightButton->node()).anchorMax = {1, 0.5f};
    Layout(ui._rightButton->node()).anchoredPosition = {-64, 0};

    BuildTop(contents, ui);
    BuildBottom(contents, ui);

    Node& agnes = UiKit::Fill(contents, "AgnesPopUp");
    agnes.SetActive(false);
    ui._agnesPopUp = agnes;
    return ui;
}
