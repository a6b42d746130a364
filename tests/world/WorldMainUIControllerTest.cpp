#include "world/WorldMainUIController.h"

#include <gtest/gtest.h>

#include "collection/BuildingInfoController.h"
#include "collection/CollectionUIController.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "photo/PhotoUIController.h"
#include "platform/Application.h"
#include "platform/SceneManager.h"
#include "platform/ui/Image.h"
#include "treasure/TreasureManager.h"
#include "world/WorldManager.h"
#include "world/WorldSceneFixture.h"
#include "rewards/ShopUIController.h"
#include "app/SettingUIController.h"
#include "board/PlaySceneManager.h"
#include "board/PlayTestKit.h"

using namespace std::chrono_literals;

namespace {

const std::string kContents = "Canvas/WorldUI/WorldMainUI/Contents";
const std::string kPlay = kContents + "/BottomUI/Button_Play";
const std::string kPlayLock = kContents + "/BottomUI/Button_PlayLock";
const std::string kName = kContents + "/TopUI/CountrySelect/Text";
const std::string kNotice = kContents + "/TopUI/TreasurePopup";

class WorldMainUIControllerTest : public WorldSceneFixture {
protected:
    // The dot lit now, or -1.
    int LitDot() const {
        int lit = -1;
        for (size_t i = 0; i < screen()._countryIndexDotImage.size(); ++i) {
            if (screen()._countryIndexDotImage[i]->color.a > 0.99f) lit = static_cast<int>(i);
        }
        return lit;
    }
    void HideTreasure() {
        GameData::SetIsTreasure(false);
        GameData::SetIsTreasureTutorialClear(false);
        RestartTreasure();
    }
};

}  // namespace

TEST_F(WorldMainUIControllerTest, BrowsingCyclesOverTheCountriesOfTheJourney) {
    struct Case {
        int clear;
        int start;
        std::vector<int> right;  // slots after each press of the right arrow key
        std::vector<int> left;   // then after each press of the left one
    };
    const Case cases[] = {
        {-1, 0, {1, 2, 3, 4, 5, 6, 0}, {6, 5}},
        {2, 3, {4, 5, 6, 0, 1, 2, 3}, {2, 1, 0, 6}},
        {6, 7, {1, 2, 3, 4, 5, 6, 7}, {6, 5, 4, 3, 2, 1, 7}},
        {7, 7, {1, 2}, {1, 7}},
    };
    for (const Case& c : cases) {
        Open([&] {
            Progress(c.clear);
            GameData::SetSelectedCountry(7);
        });
        EXPECT_EQ(screen().GetSelectedCountryIndex(), c.start) << "clear " << c.clear;
        for (int slot : c.right) {
            game.Key(KeyCode::RightArrow);
            EXPECT_EQ(screen().GetSelectedCountryIndex(), slot) << "clear " << c.clear;
        }
        for (int slot : c.left) {
            game.Key(KeyCode::LeftArrow);
            EXPECT_EQ(screen().GetSelectedCountryIndex(), slot) << "clear " << c.clear;
        }
        EXPECT_TRUE(game.LogHas("MoveRightCountry") && game.LogHas("MoveLeftCountry"));
    }
}

TEST_F(WorldMainUIControllerTest, TheButtonsShowTheCountryItsDotAndWhetherItCanBePlayed) {
    Open([] { Progress(-1); });
    EXPECT_EQ(TextAt(kName), Localized("Country_0"));
    EXPECT_EQ(LitDot(), 0);
    EXPECT_TRUE(Shown(kPlay));
    EXPECT_FALSE(Shown(kPlayLock));
    ASSERT_TRUE(game.Tap(kContents + "/Browse/Button_Right"));
    EXPECT_EQ(TextAt(kName), Localized("Country_1"));
    EXPECT_EQ(LitDot(), 1);
    EXPECT_FALSE(Shown(kPlay));
    EXPECT_TRUE(Shown(kPlayLock)) << "France is locked for a new player";
    EXPECT_TRUE(game.LogHas("SetFocusingCountry : France"));
    const int played = GameData::GetSelectedCountryIndex();
    ASSERT_TRUE(game.Tap(kPlayLock));
    EXPECT_TRUE(Shown(kContents + "/BottomUI/PlayLockMessage"));
    EXPECT_EQ(GameData::GetSelectedCountryIndex(), played) << "a locked country is never played";
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "WorldScene");

    // Past the USA the UK has no dot and the return to the UK lights the last one.
    Open([] { Progress(6); });
    EXPECT_EQ(screen().GetSelectedCountryIndex(), 7);
    EXPECT_EQ(LitDot(), 6);
    game.Key(KeyCode::RightArrow);
    EXPECT_EQ(LitDot(), 0);
}

TEST_F(WorldMainUIControllerTest, PlayStartsABoardInTheBrowsedCountry) {
    Open([] { Progress(2); });
    game.Key(KeyCode::LeftArrow);
    ASSERT_TRUE(game.Tap(kPlay));
    EXPECT_EQ(GameData::GetSelectedCountryIndex(), 2);
    EXPECT_EQ(GameData::GetNextScene(), Enums::SceneType::IN_GAME_SCENE);
    EXPECT_TRUE(game.RunUntil([] { return SceneManager::GetActiveSceneName() == "LoadingScene"; }, 1));
}

TEST_F(WorldMainUIControllerTest, ASlowDragSnapsBackAndAFlickChangesTheCountry) {
    Open([] { Progress(3); });
    ASSERT_EQ(screen().GetSelectedCountryIndex(), 4);
    // Six steps of 20 pixels: the last step is exactly 20 canvas units.
    game.Drag({500, 700}, {380, 700}, 0.1);
    EXPECT_FLOAT_EQ(screen().GetDeltaX(), 20.0f);
    EXPECT_EQ(screen().GetSelectedCountryIndex(), 4) << "snapped back to the nearest country";
    EXPECT_TRUE(game.LogHas("OnBeginDrag") && game.LogHas("OnDrag") && game.LogHas("OnDragEnd"));
    // Steps of 21: a flick to the left moves on to the next country.
    game.Drag({500, 700}, {374, 700}, 0.1);
    EXPECT_EQ(screen().GetSelectedCountryIndex(), 5);
    // Once the globe has turned there, a flick to the right goes back.
    game.RunFor(2);
    game.Drag({300, 700}, {426, 700}, 0.1);
    EXPECT_EQ(screen().GetSelectedCountryIndex(), 4);
    game.RunFor(2);
    EXPECT_EQ(world().GetNearestCountry(), 4);
}

TEST_F(WorldMainUIControllerTest, TheTreasureNoticeShowsTheLiveTreasureAndItsCountdown) {
    OpenWithLiveTreasure();
    ASSERT_TRUE(Shown(kNotice));
    std::string expected = Localized("Main_Treasure");
    expected.replace(expected.find('*'), 1, Localized("Country_2"));
    expected.replace(expected.find('@'), 1, LocalizationManager::GetSharedInstance().GetBuildingName(Enums::Country::Egypt, 9));
    EXPECT_EQ(TextAt(kNotice + "/Text"), expected);
    for (int slot = 0; slot < 8; ++slot) {
        EXPECT_EQ(Shown(kContents + "/TreasureItems/TreasureItem_" + std::to_string(slot)), slot == 2) << slot;
    }
    EXPECT_EQ(TextAt(kNotice + "/Timer/Text"), "30:00");
    clock.Advance(5s);
    game.RunFor(1.1);
    EXPECT_EQ(TextAt(kNotice + "/Timer/Text"), "29:55");
    EXPECT_EQ(TextAt(kContents + "/TreasureItems/TreasureItem_2/Timer/Text"), "29:55");

    ASSERT_TRUE(game.Tap(kNotice));
    EXPECT_EQ(screen().GetSelectedCountryIndex(), 2);
    EXPECT_TRUE(game.LogHas("SetFocusingCountry : Egypt"));

    TreasureManager::GetSharedInstance().ClearTreasure();
    TreasureManager::GetSharedInstance().ResetTreasure();
    EXPECT_FALSE(Shown(kNotice)) << "a claimed treasure leaves no notice";
    EXPECT_FALSE(Shown(kContents + "/TreasureItems"));
}

TEST_F(WorldMainUIControllerTest, OtherScreensOpenFromTheirButtons) {
    Open([&] {
        Progress(1);
        HideTreasure();
    });
    // The shop stands in for the screen while it is open, and gives it back.
    ASSERT_TRUE(game.Tap(kContents + "/TopUI/Button_Shop"));
    ShopUIController* shop = ShopUIController::_instance.Get();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->IsPanelShown());
    EXPECT_EQ(shop->type(), Enums::ShopType::MainWorld);
    EXPECT_FALSE(game.Find(kContents)->activeSelf());
    game.RunFor(0.5);
    ASSERT_TRUE(game.Tap("Canvas/ShopUI/Window/Button_Close"));
    game.RunFor(0.3);
    EXPECT_FALSE(shop->IsPanelShown());
    EXPECT_TRUE(game.Find(kContents)->activeSelf());

    // The settings too stand in for the screen, over the blurred globe.
    ASSERT_TRUE(game.Tap(kContents + "/TopUI/Button_Setting"));
    SettingUIController* settings = SettingUIController::_instance.Get();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsPanelShown());
    EXPECT_FALSE(game.Find(kContents)->activeSelf());
    game.RunFor(0.5);
    ASSERT_TRUE(game.Tap("Canvas/SettingUI/Button_Close/Image"));
    game.RunFor(0.3);
    EXPECT_FALSE(settings->IsPanelShown());
    EXPECT_TRUE(game.Find(kContents)->activeSelf());

    ASSERT_TRUE(game.Tap(kContents + "/BottomUI/Bar/Button_PhotoLibrary"));
    // The album, the encyclopedia and the collection are panels of this scene: each covers the
    // screen until closed.
    ASSERT_TRUE(PhotoUIController::_instance);
    EXPECT_TRUE(PhotoUIController::_instance->IsPanelShown()) << "the album opens over the world";
    PhotoUIController::_instance->CloseUI();
    game.RunFor(0.4);
    // The encyclopedia and the collection are panels of this scene: each covers the screen until closed.
    ASSERT_TRUE(game.Tap(kContents + "/BottomUI/Bar/Button_BuildingInfo"));
    EXPECT_TRUE(BuildingInfoController::_instance->IsPanelShown());
    BuildingInfoController::_instance->CloseUI();
    game.RunFor(0.4);
    ASSERT_TRUE(game.Tap(kContents + "/BottomUI/Bar/Button_Collection"));
    EXPECT_TRUE(CollectionUIController::_instance->IsPanelShown());
}

// Each picture means one screen: the world's collection, album and encyclopedia buttons and the
// board's collection and album buttons; the board shows no book (the encyclopedia's picture).
TEST_F(WorldMainUIControllerTest, AnIconOpensTheSameScreenOnTheWorldAndOnTheBoard) {
    Open([&] {
        Progress(1);
        HideTreasure();
    });
    struct Case {
        const char* world;
        const char* board;
        bool (*shown)();
        void (*close)();
    };
    const Case cases[] = {
        {"/BottomUI/Bar/Button_Collection", "Canvas/PlaySceneUI/TopUI/Row/Button_Collection",
         [] { return CollectionUIController::_instance && CollectionUIController::_instance->IsPanelShown(); },
         [] { CollectionUIController::_instance->CloseUI(); }},
        {"/BottomUI/Bar/Button_PhotoLibrary", "Canvas/PlaySceneUI/TopUI/Row/Button_Photo",
         [] { return PhotoUIController::_instance && PhotoUIController::_instance->IsPanelShown(); },
         [] { PhotoUIController::_instance->CloseUI(); }},
    };
    auto picture = [this](const std::string& button) -> std::string {
        Node* icon = game.Find(button + "/Icon");
        auto* image = icon ? icon->GetComponent<Image>() : nullptr;
        return image && image->sprite ? image->sprite->path : "";
    };
    std::vector<std::string> worldPictures;
    for (const Case& c : cases) {
        worldPictures.push_back(picture(kContents + c.world));
        ASSERT_TRUE(game.Tap(kContents + c.world)) << c.world;
        EXPECT_TRUE(c.shown()) << c.world;
        c.close();
        game.RunFor(0.4);
    }
    const std::string book = picture(kContents + "/BottomUI/Bar/Button_BuildingInfo");
    ASSERT_FALSE(book.empty());

    PlayFixture::Prepare({.country = Enums::Country::France, .clear = Enums::Country::UK});
    SceneManager::LoadScene("InGameScene");
    ASSERT_TRUE(game.RunUntil([] { return PlaySceneManager::_instance && PlaySceneManager::_instance->IsInputEnable(); },
                              5));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(picture(c.board), worldPictures[i]) << c.board;
        EXPECT_NE(picture(c.board), book) << c.board;
        ASSERT_TRUE(game.Tap(c.board)) << c.board;
        game.RunFor(0.1);
        EXPECT_TRUE(c.shown()) << c.board;
        c.close();
        game.RunFor(0.6);
    }
}
