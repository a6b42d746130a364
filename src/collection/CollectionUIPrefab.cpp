// The collection screen's prefab:
//
//   CollectionUI (CollectionUIController)
//     Window                         the cream box with the title
//       Tabs/Button_<i>              Music, Costume, Treasure; each with "Selected" and "Text"
//       Content_Music (MusicTabController)       Music_<i>: CD, Text_Songtitle, Text, Button_Play, Locked
//       Content_Costume (CostumeTabController)   Agnes in the worn dress, Button_Costume_<d>
//       Content_Treasure (TreasureTabController) Button_<t> sub-tabs, ScrollView with the three lists
//       Button_UnlockAll             only with the developer setting "cheatButtons"
//     Button_Close
#include <string>

#include "board/PlayUiKit.h"
#include "collection/CollectionKit.h"
#include "collection/CollectionUIController.h"
#include "collection/CostumeTabController.h"
#include "collection/MusicTabController.h"
#include "collection/TreasureTabController.h"
#include "data/Constants.h"
#include "localization/TextLocalizationController.h"
#include "platform/Settings.h"
#include "platform/SpriteLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/PillFit.h"
#include "ui/UiKit.h"

namespace {

constexpr Vector2 kWindow{716, 1190};
constexpr Vector2 kContent{680, 920};
constexpr int kMusicCount = Constants::COUNTRY_COUNT - 1;
constexpr int kDressCount = Constants::COUNTRY_COUNT;
const char* const kCountryFile[kMusicCount] = {"UK", "France", "Egypt", "India", "China", "Japan", "USA"};

Text& Localized(Text& text, std::string_view id) {
    text.node().AddComponent<TextLocalizationController>()._localizationId = std::string(id);
    return text;
}

// The screen's tabs, with a larger label than the encyclopedia's.
Button& TabButton(Node& parent, const std::string& name, std::string_view id, Vector2 at, Vector2 size,
                  Node*& selectedLook) {
    return CollectionKit::TabButton(parent, name, id, at, size, {30, 18}, 28, selectedLook);
}

void BuildMusicEntry(Node& content, int i) {
    Node& entry = UiKit::Child(content, "Music_" + std::to_string(i), {0, 392.0f - 126.0f * static_cast<float>(i)},
                               {660, 114});
    UiKit::Picture(entry, "Background", "Sprites/UI/Panel", {0, 0}, {660, 114}, true).raycastTarget = false;
    Node& cd = UiKit::Child(entry, "CD", {-262, 0}, {104, 104});
    UiKit::Picture(cd, "Image_Frame", "Sprites/CollectionUI/CD_Frame", {0, 0}, {104, 104}).raycastTarget = false;
    Image& disc = UiKit::Picture(cd, "Image_R", "Sprites/Collection/Collect_Music" + std::to_string(i + 1), {0, 2},
                                 {98, 98});
    disc.raycastTarget = false;

    // Left-aligned up to the play time's text, so longer titles (German) keep their size.
    Text& title = UiKit::Label(entry, "Text_Songtitle", {-45, 18}, {300, 44}, 30, UiKit::Ink());
    title.bold = true;
    title.alignment = TextAnchor::MiddleLeft;
    title.bestFit = true;
    title.bestFitMin = 16;
    Localized(title, "Collect_Music" + std::to_string(i + 1));
    // Tall enough for the Chinese and Japanese faces' line at this size.
    Text& country = UiKit::Label(entry, "Text", {-55, -23}, {280, 38}, 24, Color::FromHex("#D9705B"));
    country.alignment = TextAnchor::MiddleLeft;
    country.bold = true;
    Localized(country, "Country_" + std::to_string(i));

    Image& face = UiKit::Picture(entry, "Button_Play", "Sprites/InGame/Button_Cream", {254, 4}, {96, 96});
    face.raycastTarget = true;
    face.node().AddComponent<Button>();
    Image& fill = UiKit::Picture(face.node(), "Image_Filled", "Sprites/CollectionUI/Fill_Ring", {0, 4}, {86, 86});
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Radial360;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    UiKit::Picture(face.node(), "Image_Play", "Sprites/CollectionUI/Icon_Play", {0, 4}, {52, 52}).raycastTarget =
        false;
    Text& time = UiKit::Label(face.node(), "Play_Time", {-110, -2}, {96, 36}, 26, UiKit::SoftInk());
    time.bold = true;

    Node& locked = UiKit::Child(entry, "Locked", {0, 0}, {660, 114});
    UiKit::Picture(locked, "Cover", "Sprites/CollectionUI/Lock_Cover", {0, 0}, {660, 114}, true).raycastTarget =
        false;
    UiKit::Picture(locked, "Lock", "Sprites/World/Icon_Lock", {-262, 0}, {64, 64}).raycastTarget = false;
}

MusicTabController& BuildMusic(Node& content) {
    for (int i = 0; i < kMusicCount; ++i) BuildMusicEntry(content, i);
    auto& music = content.AddComponent<MusicTabController>();
    for (int i = 0; i < kMusicCount; ++i) music._contents.push_back(content.Find("Music_" + std::to_string(i)));
    music._playImage = SpriteLoader::Load("Sprites/CollectionUI/Icon_Play");
    music._stopImage = SpriteLoader::Load("Sprites/CollectionUI/Icon_Stop");
    return music;
}

CostumeTabController& BuildCostume(Node& content) {
    Node& stage = UiKit::Child(content, "Worn", {0, 190}, {660, 520});
    UiKit::Picture(stage, "Background", "Sprites/CollectionUI/Shelf", {0, 0}, {660, 520}, true).raycastTarget = false;
    UiKit::Picture(stage, "Glow", "Sprites/InGame/Glow", {0, 40}, {460, 460}).raycastTarget = false;
    Node& agnes = UiKit::Child(stage, "Image_Costume", {0, 34}, {340, 408});
    Image& picture = agnes.AddComponent<Image>();
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    Node& ribbon = UiKit::Child(stage, "Ribbon", {0, -204}, {420, 96});
    UiKit::Picture(ribbon, "Image", "Sprites/InGame/Banner", {0, 0}, {420, 96}, true);
    Text& name = UiKit::Label(ribbon, "Text", {0, 7}, {320, 50}, 34, Color::White());
    name.bold = true;
    name.bestFit = true;
    name.bestFitMin = 16;

    auto& costume = content.AddComponent<CostumeTabController>();
    costume._selectedCostumeImage = &picture;
    costume._selectedCostumeName = &name;
    for (int d = 0; d < kDressCount; ++d) {
        const Vector2 at{-246.0f + 164.0f * static_cast<float>(d % 4), d < 4 ? -178.0f : -342.0f};
        Image& face = UiKit::Picture(content, "Button_Costume_" + std::to_string(d), "Sprites/CollectionUI/Plate", at,
                                     {150, 150});
        face.raycastTarget = true;
        Button& button = face.node().AddComponent<Button>();
        UiKit::Picture(face.node(), "Image", "Sprites/Collection/Collect_Costume" + std::to_string(d + 1), {0, 2},
                       {132, 132})
            .raycastTarget = false;
        Image& frame = UiKit::Picture(face.node(), "Image_InUse", "Sprites/CollectionUI/Frame_InUse", {0, 0},
                                      {160, 160}, true);
        frame.raycastTarget = false;
        Image& selected = UiKit::Picture(frame.node(), "Image_selected", "Sprites/CollectionUI/Badge_InUse",
                                         {0, -66}, {120, 40}, true);
        selected.raycastTarget = false;
        Text& inUse = UiKit::Label(selected.node(), "Text", {14, 2}, {80, 32}, 20, Color::White());
        inUse.bold = true;
        inUse.bestFit = true;
        inUse.bestFitMin = 12;
        Localized(inUse, "Collection_InUse");
        // A longer word (German) widens the badge within its frame before the text shrinks.
        selected.node().AddComponent<PillFit>().Setup(inUse, 150, 0.0f);
        Node& lock = UiKit::Child(face.node(), "Image_Lock", {0, 0}, {150, 150});
        UiKit::Picture(lock, "Cover", "Sprites/CollectionUI/Lock_Cover", {0, 0}, {140, 140}, true).raycastTarget =
            false;
        UiKit::Picture(lock, "Icon", "Sprites/World/Icon_Lock", {0, 0}, {64, 64}).raycastTarget = false;
        costume._costumeButtons.push_back(&button);
    }
    return costume;
}

TreasureTabController& BuildTreasure(Node& content) {
    auto& treasure = content.AddComponent<TreasureTabController>();
    const char* const ids[TreasureTabController::kSubTabs] = {"Collection_Food", "Collection_Art",
                                                              "Collection_Souvenir"};
    for (int t = 0; t < TreasureTabController::kSubTabs; ++t) {
        Node* look = nullptr;
        Button& button = TabButton(content, "Button_" + std::to_string(t), ids[t],
                                   {-216.0f + 216.0f * static_cast<float>(t), 418}, {200, 58}, look);
        Image& noti = UiKit::Picture(button.node(), "Image_Noti", "Sprites/UI/Badge", {88, 22}, {30, 30});
        noti.raycastTarget = false;
        noti.node().SetActive(false);
        treasure._treasureButtons.push_back(&button);
        treasure._selectObject.push_back(look);
    }
    Node& list = UiKit::Child(content, "ScrollView", {0, -40}, {680, 840});
    ScrollRect& scroll = CollectionKit::ClippedList(list, {680, 840});
    treasure._scrollView = &scroll;
    for (int t = 0; t < TreasureTabController::kSubTabs; ++t)
        treasure._contents.push_back(&CollectionKit::TopContent(scroll.viewport->node(), "List_" + std::to_string(t)));
    std::vector<SpritePtr>* lists[TreasureTabController::kSubTabs] = {&treasure._treasure_0, &treasure._treasure_1,
                                                                       &treasure._treasure_2};
    for (int t = 0; t < TreasureTabController::kSubTabs; ++t) {
        for (const char* country : kCountryFile)
            lists[t]->push_back(
                SpriteLoader::Load(std::string("Sprites/Collection/Collect_") + country + std::to_string(t + 1)));
    }
    return treasure;
}

}  // namespace

CollectionUIController& CollectionUIController::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "CollectionUI");
    Node& window = PlayUiKit::Window(root, kWindow, "World_Collection", -30);
    auto& controller = root.AddComponent<CollectionUIController>();

    Node& tabs = UiKit::Child(window, "Tabs", {0, 420}, {680, 80});
    const char* const ids[3] = {"Collection_Music", "Collection_Costume", "Collection_Treasure"};
    for (int i = 0; i < 3; ++i) {
        Node* look = nullptr;
        Button& button =
            TabButton(tabs, "Button_" + std::to_string(i), ids[i], {-222.0f + 222.0f * static_cast<float>(i), 0},
                      {210, 70}, look);
        controller._buttonObject.push_back(&button);
        controller._buttonSelectObject.push_back(look);
        controller._notiImages.push_back(nullptr);
    }

    const char* const names[3] = {"Content_Music", "Content_Costume", "Content_Treasure"};
    for (const char* name : names) controller._contentObjectList.push_back(&UiKit::Child(window, name, {0, -108}, kContent));
    BuildMusic(*controller._contentObjectList[0]);
    BuildCostume(*controller._contentObjectList[1]);
    BuildTreasure(*controller._contentObjectList[2]);
    // The layout's first tab shows first.
    controller._buttonSelectObject[1]->SetActive(false);
    controller._buttonSelectObject[2]->SetActive(false);
    controller._contentObjectList[1]->SetActive(false);
    controller._contentObjectList[2]->SetActive(false);
    for (int i = 1; i < 3; ++i)
        controller._buttonObject[static_cast<size_t>(i)]->node().Find("Text")->GetComponent<Text>()->SetColor(
            CollectionKit::kTabIdle);

    Button& unlock = UiKit::LocalizedPill(window, "Button_UnlockAll", "Collection_UnlockAll", false,
                                          {230, -kWindow.y / 2 + 10}, {220, 70});
    unlock.node().SetActive(Settings::GetBool("cheatButtons"));
    controller._cheatButton = &unlock;

    controller._closeButton = &CollectionKit::CloseCross(root, controller._closeButtonRect);

    PanelController::AddPanelClips(root, &window);
    return controller;
}
