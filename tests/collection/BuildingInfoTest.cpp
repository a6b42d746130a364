// The building encyclopedia and the building detail on the world screen: the tabs, the cards of
// found and missing buildings, Agnes's notice, the reveal on a merge and the detail's addresses.
#include <gtest/gtest.h>

#include <string>

#include "collection/BuildingDetailController.h"
#include "collection/BuildingInfoController.h"
#include "collection/BuildingItemController.h"
#include "collection/BuildingPictureList.h"
#include "collection/CollectionLayout.h"
#include "data/Constants.h"
#include "platform/ui/ScrollRect.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/Debug.h"
#include "fakes/FakeServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectTransform.h"
#include "story/AgnesUIController.h"
#include "ui/PillFit.h"
#include "world/WorldMainUIController.h"
#include "world/WorldSceneFixture.h"

namespace {

class BuildingInfoTest : public WorldSceneFixture {
  protected:
    void OpenWith(int clear, const std::vector<std::pair<int, int>>& found) {
        Open([&] {
            Progress(clear);
            for (auto [slot, tier] : found) GameData::SetCountryFoundTier(slot, tier);
            GameData::SaveData(false);
        });
    }
    BuildingInfoController& info() const { return *BuildingInfoController::_instance.Get(); }
    BuildingItemController& card(int slot, int b) const {
        return *info()._buildingItemList[static_cast<size_t>(slot)][static_cast<size_t>(b)];
    }
    std::string AgnesLine() const {
        auto* agnes = AgnesUIController::_instance.Get();
        return agnes && agnes->node().activeSelf() ? agnes->agnesText->text : "";
    }
};

TEST_F(BuildingInfoTest, TheEighthTabWaitsUntilTheUsaIsCleared) {
    for (int clear : {5, 6}) {
        OpenWith(clear, {});
        ASSERT_NE(BuildingInfoController::_instance.Get(), nullptr);
        int shown = 0;
        for (Button* tab : info()._buttonObject) shown += tab->node().activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, clear == 5 ? 7 : 8) << "clear " << clear;
        info().SetOnUI();
        info().SetTapUI(7);
        // UK_2 has a card and a picture for each of its sixteen buildings.
        ASSERT_EQ(info()._buildingItemList[7].size(), 16u);
        for (int b = 0; b < 16; ++b) EXPECT_FALSE(BuildingInfoController::GetBuildingSprite(7, b)->empty()) << b;
    }
}

TEST_F(BuildingInfoTest, FoundCardsAreNamedAndColouredTheOthersSilhouettesAndUnnamed) {
    OpenWith(1, {{0, 8}, {1, 4}, {2, 2}});
    info().SetOnUI();
    info().SetTapUI(1);
    ASSERT_EQ(info()._buildingItemList[1].size(), 10u);  // France: landmark tier 10
    for (int b = 0; b < 10; ++b) {
        const BuildingItemController& c = card(1, b);
        EXPECT_EQ(c._buildingLevel->text, "LV." + std::to_string(b + 1));
        if (b < 4) {
            EXPECT_EQ(c._buildingName->text,
                      LocalizationManager::GetSharedInstance().GetBuildingName(Enums::Country::France, b + 1));
            EXPECT_EQ(c._buildingImage->color, Color::White()) << b;
        } else {
            EXPECT_EQ(c._buildingName->text, Localized("Collect_None")) << b;
            // A flat shadow: no colour of the picture shows through.
            EXPECT_EQ(c._buildingImage->color, BuildingItemController::Silhouette()) << b;
            EXPECT_EQ(c._buildingImage->color.r + c._buildingImage->color.g + c._buildingImage->color.b, 0) << b;
        }
    }
    // France's ten cards make four rows: 3, 3, 3 and the landmark alone.
    const float rowOf = [&](int b) { return card(1, b).node().GetComponent<RectTransform>()->anchoredPosition.y; }(0);
    EXPECT_EQ(card(1, 2).node().GetComponent<RectTransform>()->anchoredPosition.y, rowOf);
    EXPECT_LT(card(1, 9).node().GetComponent<RectTransform>()->anchoredPosition.y,
              card(1, 8).node().GetComponent<RectTransform>()->anchoredPosition.y);
    EXPECT_EQ(card(1, 9).node().GetComponent<RectTransform>()->anchoredPosition.x, -220);
}

TEST_F(BuildingInfoTest, OpeningSelectsTheBrowsedCountryAndClosingBringsTheWorldBack) {
    OpenWith(1, {{0, 8}, {1, 4}});
    screen().MoveRightCountry();
    const int browsed = screen().GetSelectedCountryIndex();
    ASSERT_TRUE(game.Tap("Canvas/WorldUI/WorldMainUI/Contents/BottomUI/Bar/Button_BuildingInfo"));
    EXPECT_TRUE(info().IsPanelShown());
    EXPECT_FALSE(Shown("Canvas/WorldUI/WorldMainUI/Contents"));
    for (size_t i = 0; i < info()._contentObjectList.size(); ++i)
        EXPECT_EQ(info()._contentObjectList[i]->node().activeSelf(), static_cast<int>(i) == browsed) << i;
    EXPECT_EQ(info()._buttonObject[static_cast<size_t>(browsed)]->node().Find("Text")->GetComponent<Text>()->color.a, 1);
    EXPECT_FLOAT_EQ(info()._buttonObject[0]->node().Find("Text")->GetComponent<Text>()->color.a, 0.39f);
    game.Key(KeyCode::Escape);
    game.RunFor(0.4);
    EXPECT_FALSE(info().IsPanelShown());
    EXPECT_TRUE(Shown("Canvas/WorldUI/WorldMainUI/Contents"));
}

TEST_F(BuildingInfoTest, ALockedCardMakesAgnesNameTheCountryAndTheLevel) {
    OpenWith(1, {{0, 8}, {1, 4}});
    info().SetOnUI();
    info().PressBuilding(1, 4);  // card 5 of France
    std::string expected = LocalizationManager::ReplaceAll(Localized("Collect_Notice3"), "*", Localized("Country_1"));
    expected = LocalizationManager::ReplaceAll(expected, "@", "5");
    EXPECT_EQ(AgnesLine(), expected);
    EXPECT_FALSE(BuildingDetailController::_instance->IsPanelShown());
    // A slot past the journey names the country of None, which has no text.
    EXPECT_EQ(BuildingInfoController::LockedNotice(8, 0),
              LocalizationManager::ReplaceAll(
                  LocalizationManager::ReplaceAll(Localized("Collect_Notice3"), "*", ""), "@", "1"));
}

TEST_F(BuildingInfoTest, AMergedTierRevealsItsCardAndABuildingPastTheLandmarkIsRefused) {
    OpenWith(1, {{0, 8}, {1, 4}});
    GameData::SetSelectedCountry(1);
    info().SetOnUI();
    info().SetTapUI(1);
    info().FindNewBuilding(4);
    EXPECT_EQ(card(1, 4)._buildingName->text,
              LocalizationManager::GetSharedInstance().GetBuildingName(Enums::Country::France, 5));
    EXPECT_EQ(card(1, 4)._buildingImage->material, "");
    EXPECT_TRUE(game.LogHas("BuildingInfoController FindNewBuilding : 4"));
    Debug::ClearCaptured();
    info().FindNewBuilding(10);
    EXPECT_TRUE(game.LogHas("BuildingInfoController FindNewBuilding : no building 10 in country 1"));
}

TEST_F(BuildingInfoTest, TheDetailOpensTheBuildingsArticleAndVideoWithTheirEvents) {
    OpenWith(3, {{0, 8}, {1, 10}, {2, 11}});
    info().SetOnUI();
    game.RunFor(0.3);
    info().SetTapUI(2);
    ASSERT_TRUE(game.Tap("Canvas/BuildingInfoUI/Window/ScrollView/Viewport/Content_2/Building_5"));
    BuildingDetailController& detail = *BuildingDetailController::_instance.Get();
    EXPECT_TRUE(detail.IsPanelShown());
    EXPECT_FALSE(info().node().activeSelf());
    game.RunFor(0.4);
    EXPECT_EQ(detail._buildingName->text,
              LocalizationManager::GetSharedInstance().GetBuildingName(Enums::Country::Egypt, 6));
    EXPECT_EQ(game.services().analytics.Count("OpenBuilding_Detail"), 1);
    ASSERT_TRUE(game.Tap("Canvas/BuildingDetailUI/Window/ScrollView/Viewport/Content/Bottom/Button_Wiki"));
    ASSERT_TRUE(game.Tap("Canvas/BuildingDetailUI/Window/ScrollView/Viewport/Content/Bottom/Button_Youtube"));
    const auto& opened = game.services().device.openedUrls();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], Localized("Wiki_Egypt_06"));
    EXPECT_EQ(opened[1], Localized("YouTube_Egypt_06"));
    for (const char* name : {"GoToWiki", "GoToYoutube"}) {
        const auto* event = game.services().analytics.Last(name);
        ASSERT_NE(event, nullptr) << name;
        EXPECT_EQ(std::get<std::int64_t>(*event->Find("Country_Index")), 2);
        EXPECT_EQ(std::get<std::string>(*event->Find("Country_Name")), "Egypt");
        EXPECT_EQ(std::get<std::int64_t>(*event->Find("Building_Index")), 5);
    }
    // Closing shows the encyclopedia again.
    ASSERT_TRUE(game.Tap("Canvas/BuildingDetailUI/Button_Close"));
    EXPECT_TRUE(info().node().activeSelf());
}

// The grids are built as the panel first shows them, each like the grid built with the scene.
TEST_F(BuildingInfoTest, NoGridIsBuiltUntilTheEncyclopediaOpensAndItsFirstFrameShowsTheFullGrid) {
    OpenWith(1, {{0, 8}, {1, 4}});
    game.RunFor(1);
    const std::string viewport = "Canvas/BuildingInfoUI/Window/ScrollView/Viewport/";
    for (size_t n = 0; n < info()._contentObjectList.size(); ++n) {
        EXPECT_TRUE(info()._buildingItemList[n].empty()) << n;
        EXPECT_EQ(game.Find(viewport + "Content_" + std::to_string(n) + "/Building_0"), nullptr) << n;
    }
    const int browsed = screen().GetSelectedCountryIndex();
    ASSERT_NE(browsed, 1);
    ASSERT_TRUE(game.Tap("Canvas/WorldUI/WorldMainUI/Contents/BottomUI/Bar/Button_BuildingInfo"));
    ASSERT_TRUE(game.Tap("Canvas/BuildingInfoUI/Window/Tabs/Button_1"));
    for (int slot : {browsed, 1}) {
        const auto& cards = info()._buildingItemList[static_cast<size_t>(slot)];
        const int landmark = Constants::GetCountryLandmarkTier(slot);
        ASSERT_EQ(cards.size(), static_cast<size_t>(landmark)) << slot;
        std::vector<float> heights;
        for (int b = 0; b < landmark; ++b)
            heights.push_back(BuildingPictureList::WorldHeight(BuildingInfoController::GetBuildingSprite(slot, b)) *
                              BuildingItemController::kPictureScale);
        const std::vector<float> rows = CollectionLayout::RowHeights(heights);
        const std::vector<float> tops = CollectionLayout::RowTops(rows);
        EXPECT_EQ(info()._contentObjectList[static_cast<size_t>(slot)]->sizeDelta.y, CollectionLayout::GridHeight(rows));
        const int found = GameData::GetCountryFoundTier(slot);
        for (int b = 0; b < landmark; ++b) {
            const BuildingItemController& c = *cards[static_cast<size_t>(b)];
            EXPECT_EQ(&c.node(), game.Find(viewport + "Content_" + std::to_string(slot) + "/Building_" + std::to_string(b)));
            EXPECT_EQ(c.node().GetComponent<RectTransform>()->anchoredPosition, CollectionLayout::CardPosition(b, tops));
            EXPECT_EQ(c._buildingLevel->text, "LV." + std::to_string(b + 1));
            EXPECT_EQ(c._buildingImage->color, b < found ? Color::White() : BuildingItemController::Silhouette()) << b;
        }
    }
    // France's tab shows from its top, and the tabs never shown are still not built.
    EXPECT_TRUE(info()._contentObjectList[1]->node().activeSelf());
    EXPECT_EQ(info()._contentObjectList[1]->anchoredPosition, Vector2(0, 0));
    EXPECT_EQ(info()._scrollView->content.Get(), info()._contentObjectList[1]);
    for (size_t n = 0; n < info()._contentObjectList.size(); ++n) {
        if (static_cast<int>(n) == browsed || n == 1) continue;
        EXPECT_TRUE(info()._buildingItemList[n].empty()) << n;
    }
}

TEST_F(BuildingInfoTest, TheDetailRefusesABuildingPastTheLandmark) {
    OpenWith(1, {{0, 8}});
    BuildingDetailController::_instance->SetOnUI(0, 8, false);
    EXPECT_FALSE(BuildingDetailController::_instance->IsPanelShown());
    EXPECT_TRUE(game.LogHas("BuildingDetailController SetOnUI : no building 8 in country 0"));
}

}  // namespace

TEST_F(BuildingInfoTest, TheDetailPointsBelowOnlyWhenItsButtonsEndPastTheList) {
    OpenWith(3, {{1, 10}});
    BuildingDetailController& detail = *BuildingDetailController::_instance.Get();
    detail.SetOnUI(1, 2, false);  // the café: a short text, everything fits
    game.RunFor(0.4);
    EXPECT_FALSE(detail._moreText->activeSelf());
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "A line of the building's long story. ";
    detail._buildingDescription->text = longText;
    detail.ApplyHeightLayout();
    EXPECT_TRUE(detail._moreText->activeSelf());
    EXPECT_GT(detail._content->sizeDelta.y, 0.0f) << "the long detail scrolls";
}

// A label too long for its pill at full size widens the pill into the row's free room first (the
// text shrinks only past that); a short one leaves the pill as built.
TEST_F(BuildingInfoTest, TheDetailsVideoPillGrowsForAGermanLabelBeforeTheTextShrinks) {
    OpenWith(3, {{1, 10}});
    BuildingDetailController& detail = *BuildingDetailController::_instance.Get();
    detail.SetOnUI(1, 2, false);
    game.RunFor(0.4);
    Node* pill = game.Find("Canvas/BuildingDetailUI/Window/ScrollView/Viewport/Content/Bottom/Button_Youtube");
    ASSERT_NE(pill, nullptr);
    Text& label = *pill->Find("Text")->GetComponent<Text>();
    const PillFit& fit = *pill->GetComponent<PillFit>();
    const float built = fit.minWidth();
    const float builtLabel = built - fit._padding;
    auto show = [&](SystemLanguage language, const char* text) {
        auto& l10n = LocalizationManager::GetSharedInstance();
        l10n.LoadScript(language);
        l10n.LoadLocalFont(language);
        if (text)
            label.SetText(text);
        else
            l10n.SetLabelLocalization("Detail_Youtube", &label, false);
        game.Step(2);
        return pill->GetComponent<RectTransform>()->sizeDelta.x;
    };
    EXPECT_EQ(show(SystemLanguage::German, "Video"), built);
    const float german = show(SystemLanguage::German, nullptr);
    const float needed = label.preferredWidth();  // on one line, at full size
    ASSERT_GT(needed, builtLabel) << "the German label does not fit the pill as built";
    EXPECT_GT(german, built);
    EXPECT_GE(label.node().GetComponent<RectTransform>()->sizeDelta.x, std::min(needed, german - (built - builtLabel)));
    EXPECT_EQ(show(SystemLanguage::English, "Video"), built) << "back to its built width";
}
