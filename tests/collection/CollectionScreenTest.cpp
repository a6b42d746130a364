// The collection screen on the world map: a new player's locks, Agnes's notices for locked
// entries, the music preview's rules, the dress worn and stored, the treasure faces and the
// unlock-all button.
#include <gtest/gtest.h>

#include <string>

#include "audio/AudioManager.h"
#include "collection/CollectionLayout.h"
#include "collection/CollectionUIController.h"
#include "collection/CostumeTabController.h"
#include "collection/MusicTabController.h"
#include "collection/TreasureItemController.h"
#include "collection/TreasureTabController.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/AudioSource.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "story/AgnesUIController.h"
#include "world/WorldSceneFixture.h"

namespace {

constexpr int kLobby = 8;

class CollectionScreenTest : public WorldSceneFixture {
  protected:
    static void FindAllMusic() {
        for (int slot = 0; slot < 7; ++slot) GameData::SetFound(Enums::CollectionRewardType::Music, slot);
    }
    void OpenWith(const std::function<void()>& found = {}) {
        Open([&] {
            Progress(2);
            if (found) found();
            GameData::SaveData(false);
        });
        screen().SetOnUI();
        game.Step(2);
    }
    CollectionUIController& screen() const { return *CollectionUIController::_instance.Get(); }
    MusicTabController& music() const { return *MusicTabController::_instance.Get(); }
    CostumeTabController& costume() const { return *CostumeTabController::_instance.Get(); }
    TreasureTabController& treasure() const { return *TreasureTabController::_instance.Get(); }
    void Tab(int index) {
        screen()._buttonObject[static_cast<size_t>(index)]->Invoke();
        game.Step(2);
    }
    std::string AgnesLine() const {
        auto* agnes = AgnesUIController::_instance.Get();
        return agnes && agnes->node().activeSelf() ? agnes->agnesText->text : "";
    }
    std::string Notice(int slot) const {
        return LocalizationManager::ReplaceAll(Localized("Collect_Notice1"), "*", Localized("Country_" + std::to_string(slot)));
    }
    static bool Playing(int index) {
        const AudioSource* source = AudioManager::GetSharedInstance().GetBgmList()[static_cast<size_t>(index)].Get();
        return source && source->IsPlaying();
    }
};

TEST_F(CollectionScreenTest, ANewPlayerSeesEverythingLockedButHerOwnDress) {
    OpenWith();
    ASSERT_EQ(music()._contents.size(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_TRUE(music()._lockImages[i]->activeSelf()) << "music " << i;
    Tab(1);
    ASSERT_EQ(costume()._costumeButtons.size(), 8u);
    EXPECT_TRUE(costume()._frameImages[0]->node().activeSelf());
    EXPECT_TRUE(costume()._inUseTexts[0]->node().activeSelf());
    EXPECT_FALSE(costume()._lockImages[0]->activeSelf());
    EXPECT_EQ(costume()._selectedCostumeName->text, Localized("Collect_Costume1"));
    for (size_t d = 1; d < 8; ++d) {
        EXPECT_EQ(costume()._costumeImages[d]->material, "Material/Grayscale") << d;
        EXPECT_TRUE(costume()._lockImages[d]->activeSelf()) << d;
        EXPECT_FALSE(costume()._frameImages[d]->node().activeSelf()) << d;
    }
    Tab(2);
    for (const auto& list : treasure().GetItems()) {
        ASSERT_EQ(list.size(), 7u);
        for (const TreasureItemController* item : list) EXPECT_FALSE(item->IsUnlockedShown());
    }
    EXPECT_EQ(treasure().GetItems()[0][2]->_lockedDescription->text,
              LocalizationManager::ReplaceAll(Localized("Collect_None_Info"), "*", Localized("Country_2")));
}

TEST_F(CollectionScreenTest, LockedEntriesMakeAgnesNameWhereToLook) {
    OpenWith();
    music().PressPlay(3);
    EXPECT_EQ(AgnesLine(), Notice(3));  // India
    EXPECT_FALSE(music().IsPlaying());
    Tab(1);
    EXPECT_EQ(AgnesLine(), "") << "a new tab hides the hint";
    costume().PressCostume(3);
    EXPECT_EQ(AgnesLine(), Notice(2));  // dress 3 is won in Egypt
    EXPECT_EQ(GameData::GetSeletedDress(), 0);
}

TEST_F(CollectionScreenTest, PlayingTwoThenFiveResetsTwoAndFiveAgainStopsAllMusic) {
    OpenWith(FindAllMusic);
    music().PressPlay(2);
    game.RunFor(1.0);
    EXPECT_TRUE(music().IsPlaying());
    EXPECT_TRUE(Playing(2));
    EXPECT_GT(music()._playingImages[2]->fillAmount, 0);
    EXPECT_NE(music()._playTimes[2]->text, CollectionLayout::ClipLength(music().ClipLength(2)));

    music().PressPlay(5);
    game.Step();
    EXPECT_FALSE(Playing(2));
    EXPECT_TRUE(Playing(5));
    EXPECT_EQ(music().GetCurrentPlayingBGM(), 5);
    EXPECT_EQ(music()._playingImages[2]->fillAmount, 0);
    EXPECT_EQ(music()._playTimes[2]->text, CollectionLayout::ClipLength(music().ClipLength(2)));
    EXPECT_EQ(music()._playOrStopImages[2]->sprite, music()._playImage);
    EXPECT_EQ(music()._playOrStopImages[5]->sprite, music()._stopImage);

    music().PressPlay(5);
    game.Step();
    EXPECT_FALSE(music().IsPlaying());
    for (int i = 0; i <= kLobby; ++i) EXPECT_FALSE(Playing(i)) << i;
}

TEST_F(CollectionScreenTest, TheCostumeTabEndsAPreviewAndBringsBackTheLobbyMusic) {
    OpenWith(FindAllMusic);
    music().PressPlay(4);
    game.RunFor(0.5);
    ASSERT_TRUE(Playing(4));
    Tab(1);
    EXPECT_FALSE(music().IsPlaying());
    EXPECT_FALSE(Playing(4));
    EXPECT_TRUE(Playing(kLobby));
    EXPECT_EQ(music()._playingImages[4]->fillAmount, 0);
}

TEST_F(CollectionScreenTest, AMissingClipLooksLockedAndNeverPlays) {
    OpenWith(FindAllMusic);
    music()._playList[3] = nullptr;  // as with no such file
    music().CheckUnlockedMusic();
    EXPECT_TRUE(music()._lockImages[3]->activeSelf());
    EXPECT_FALSE(music()._lockImages[2]->activeSelf());
    music().PressPlay(3);
    game.RunFor(0.5);
    EXPECT_FALSE(music().IsPlaying());
    // Even a preview that ran on a clip which then went missing only stops counting.
    music().PressPlay(2);
    music()._playList[2] = nullptr;
    game.RunFor(0.5);
    EXPECT_EQ(music().ClipLength(2), 0);
}

TEST_F(CollectionScreenTest, WearingDressTwoStoresItAtOnceAndTheNextSceneShowsHerInIt) {
    OpenWith([] { GameData::SetFound(Enums::CollectionRewardType::Costume, 2); });
    Tab(1);
    EXPECT_FALSE(costume()._lockImages[2]->activeSelf());
    costume().PressCostume(2);
    EXPECT_EQ(GameData::GetSeletedDress(), 2);
    PlayerStatistics stored;
    std::string error;
    ASSERT_TRUE(GameData::DecodeRecord(game.PrefString(GameData::kGameDataKey), stored, error)) << error;
    EXPECT_EQ(stored._selectedDressIndex, 2);
    EXPECT_TRUE(costume()._frameImages[2]->node().activeSelf());
    EXPECT_FALSE(costume()._frameImages[0]->node().activeSelf());
    EXPECT_EQ(costume()._selectedCostumeName->text, Localized("Collect_Costume3"));

    SceneManager::LoadScene("WorldScene");
    game.Step(2);
    CollectionUIController::_instance->SetOnAngnePopUp(true, "Hello");
    ASSERT_NE(AgnesUIController::_instance.Get(), nullptr);
    EXPECT_NE(AgnesUIController::_instance->agnesImage->sprite->path.find("Costume2"), std::string::npos)
        << AgnesUIController::_instance->agnesImage->sprite->path;
}

TEST_F(CollectionScreenTest, WonTreasuresShowTheirFaceByTheirOwnList) {
    OpenWith([] {
        GameData::SetFound(Enums::CollectionRewardType::Food, 2);
        GameData::SetFound(Enums::CollectionRewardType::Souvenir, 0);
    });
    Tab(2);
    const auto& items = treasure().GetItems();
    EXPECT_TRUE(items[0][2]->IsUnlockedShown());
    EXPECT_FALSE(items[1][2]->IsUnlockedShown()) << "Egypt's art is another treasure";
    EXPECT_TRUE(items[2][0]->IsUnlockedShown());
    EXPECT_EQ(items[0][2]->_name->text, Localized("Collect_Egypt1"));
    EXPECT_EQ(items[1][5]->_description->text, Localized("Collect_Japan2_Info"));
    treasure()._treasureButtons[1]->Invoke();
    EXPECT_EQ(treasure().GetShownList(), 1);
    EXPECT_TRUE(treasure()._contents[1]->node().activeSelf());
    EXPECT_FALSE(treasure()._contents[0]->node().activeSelf());
}

TEST_F(CollectionScreenTest, UnlockAllSetsEveryFlagWithoutSaving) {
    OpenWith();
    const std::string saved = game.PrefString(GameData::kGameDataKey);
    screen().UnlockAll();
    for (auto kind : {Enums::CollectionRewardType::Music, Enums::CollectionRewardType::Costume,
                      Enums::CollectionRewardType::Food, Enums::CollectionRewardType::Art,
                      Enums::CollectionRewardType::Souvenir})
        for (int flag : GameData::GetFoundList(kind)) EXPECT_EQ(flag, 1);
    EXPECT_EQ(game.PrefString(GameData::kGameDataKey), saved);
    EXPECT_FALSE(music()._lockImages[6]->activeSelf());
}

TEST_F(CollectionScreenTest, ClosingBringsTheWorldAndItsMusicBack) {
    OpenWith(FindAllMusic);
    EXPECT_FALSE(Shown("Canvas/WorldUI/WorldMainUI/Contents"));
    music().PressPlay(1);
    game.Step();
    game.Key(KeyCode::Escape);
    game.RunFor(0.4);
    EXPECT_FALSE(screen().IsPanelShown());
    EXPECT_TRUE(Shown("Canvas/WorldUI/WorldMainUI/Contents"));
    EXPECT_FALSE(music().IsPlaying());
    EXPECT_TRUE(Playing(kLobby));
}

}  // namespace
