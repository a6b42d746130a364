// The cut scenes in the real in-game scene: the opening's three pictures and its tap prompt, the
// desert on the first arrival in Egypt, the ending, the balloon flight's timing and the back key.
#include "story/CutSceneUIController.h"

#include <gtest/gtest.h>

#include <string>

#include "audio/AudioManager.h"
#include "board/PlaySceneManager.h"
#include "data/GameData.h"
#include "harness/GameHarness.h"
#include "localization/LocalizationManager.h"
#include "platform/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "story/ConversationSceneUIController.h"
#include "ui/AndroidBackButtonManager.h"

namespace {

using CT = Enums::CutSceneType;
constexpr const char* kNext = "Canvas/Panels/CutSceneUI/NextButton";
constexpr const char* kFireworks = "FireWork";

struct Profile {
    int cutScenes = 0;
    Enums::Country country = Enums::Country::UK;
    bool tutorialClear = false;
};

class CutScene : public ::testing::Test {
  protected:
    GameHarness game;

    void Enter(Profile profile) {
        game.Step(2);  // the title scene's start-up loads the progress
        GameData::ResetData();
        GameData::SetCutSceneCount(profile.cutScenes);
        GameData::SetIsPlayTutorialClear(profile.tutorialClear);
        GameData::SetIsTreasureTutorialClear(true);
        GameData::SetSelectedCountry(profile.country);
        GameData::SetClearCountry(Enums::Country::UK);
        GameData::SetCountryFoundTier(profile.country, 3);
        GameData::SetIsContinuousPlay(true);
        GameData::SaveData(false);
        SceneManager::LoadScene("InGameScene");
        game.Step(2);
        ASSERT_NE(CutSceneUIController::_instance.Get(), nullptr);
    }
    void TearDown() override {
    }

    CutSceneUIController& panel() const { return *CutSceneUIController::_instance.Get(); }
    bool Active(const Ref<Node>& node) const { return node && node->activeInHierarchy(); }
    bool TouchShown() const { return Active(panel()._touchObject); }
    int OpeningOnShow() const {
        int shown = -1, count = 0;
        for (size_t i = 0; i < panel()._openingList.size(); ++i) {
            if (Active(panel()._openingList[i])) {
                shown = static_cast<int>(i);
                ++count;
            }
        }
        return count == 1 ? shown : -2;
    }
    int BackHandlers() const {
        return AndroidBackButtonManager::GetSharedInstance().GetBackButtonListCount();
    }
    static std::string Title(int scene) {
        return LocalizationManager::GetSharedInstance()
            .GetLocalizedString("Script_Scene" + std::to_string(scene) + "_Title")
            .value_or("?");
    }
    // The prompt stays hidden for 3 s after a picture comes up, then shows.
    void ExpectPromptAfterThreeSeconds(const char* where) {
        SCOPED_TRACE(where);
        EXPECT_FALSE(TouchShown());
        game.RunFor(2.9);
        EXPECT_FALSE(TouchShown());
        game.RunFor(0.15);
        EXPECT_TRUE(TouchShown());
    }
};

TEST_F(CutScene, OpeningShowsThreePicturesOnePerTapThenStartsTheOpeningConversation) {
    Enter({.cutScenes = 0});
    EXPECT_TRUE(game.LogHas("CutSceneUIController Awake"));
    EXPECT_TRUE(game.LogHas("CutSceneUIController SetCutScene : Opening"));
    EXPECT_TRUE(game.LogHas("CutSceneUIController SetOnUI"));
    EXPECT_TRUE(panel().IsPanelShown());
    EXPECT_TRUE(Active(panel()._cutSceneList[0]));
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(Active(panel()._cutSceneList[i])) << i;
    EXPECT_EQ(panel()._titleList[0]->text, Title(1));
    EXPECT_TRUE(Active(panel()._agnesObject));
    EXPECT_EQ(AudioManager::GetSharedInstance().GetPlayingBgmIndex(), 9);
    EXPECT_EQ(OpeningOnShow(), 0);
    ExpectPromptAfterThreeSeconds("first picture");

    ASSERT_TRUE(game.Tap(kNext));
    game.Step();
    EXPECT_EQ(OpeningOnShow(), 1);
    ExpectPromptAfterThreeSeconds("second picture");

    // A tap before the prompt shows still turns the page, and the prompt waits its 3 s again.
    ASSERT_TRUE(game.Tap(kNext));
    game.Step();
    EXPECT_EQ(OpeningOnShow(), 2);
    ExpectPromptAfterThreeSeconds("third picture");
    EXPECT_EQ(GameData::GetCutSceneCount(), 0);
    EXPECT_FALSE(ConversationSceneUIController::_instance->IsPanelShown());

    ASSERT_TRUE(game.Tap(kNext));
    game.Step();
    ConversationSceneUIController& talk = *ConversationSceneUIController::_instance.Get();
    EXPECT_TRUE(talk.IsPanelShown());
    EXPECT_EQ(talk._cType, Enums::ConversationType::Opening);
    EXPECT_EQ(GameData::GetCutSceneCount(), 1);
    game.RunFor(0.4);
    EXPECT_FALSE(panel().node().activeSelf());
    EXPECT_EQ(panel().transform().localPosition(), PanelController::ParkedPosition());
}

TEST_F(CutScene, BackKeyActsAsATapAndKeepsOneHandlerUntilTheSceneCloses) {
    Enter({.cutScenes = 0});
    const int handlers = BackHandlers();
    game.Key(KeyCode::Escape);
    game.Step();
    EXPECT_EQ(OpeningOnShow(), 1);
    EXPECT_EQ(BackHandlers(), handlers);
    game.Key(KeyCode::Escape);
    game.Step();
    EXPECT_EQ(OpeningOnShow(), 2);
    EXPECT_EQ(BackHandlers(), handlers);

    // The last press hands the key over to the conversation: its handler replaces the cut scene's.
    game.Key(KeyCode::Escape);
    game.Step();
    EXPECT_EQ(ConversationSceneUIController::_instance->_cType, Enums::ConversationType::Opening);
    EXPECT_TRUE(ConversationSceneUIController::_instance->IsPanelShown());
    EXPECT_EQ(BackHandlers(), handlers);
    // The next press belongs to the conversation, not to the closed cut scene.
    game.Key(KeyCode::Escape);
    game.Step(3);
    EXPECT_EQ(ConversationSceneUIController::_instance->_processIndex, 1);
    EXPECT_EQ(OpeningOnShow(), 2);
}

TEST_F(CutScene, ASecondTapWhileTheSceneFadesOutStartsNoSecondConversation) {
    Enter({.cutScenes = 1, .country = Enums::Country::Egypt, .tutorialClear = true});
    const int handlers = BackHandlers();
    ASSERT_TRUE(game.Tap(kNext));
    game.Step();
    ASSERT_TRUE(ConversationSceneUIController::_instance->IsPanelShown());
    EXPECT_EQ(BackHandlers(), handlers);
    // The fading cut scene still covers the conversation and takes the tap.
    ASSERT_TRUE(game.Tap(kNext));
    game.Step();
    EXPECT_EQ(BackHandlers(), handlers);
    game.RunFor(0.4);
    EXPECT_FALSE(panel().node().activeSelf());
    EXPECT_EQ(BackHandlers(), handlers);
}

TEST_F(CutScene, FirstArrivalInEgyptPlaysTheDesertAndTheMeetingWithAlbert) {
    Enter({.cutScenes = 1, .country = Enums::Country::Egypt, .tutorialClear = true});
    EXPECT_TRUE(game.LogHas("CutSceneUIController SetCutScene : Desert"));
    EXPECT_TRUE(Active(panel()._cutSceneList[1]));
    EXPECT_FALSE(Active(panel()._cutSceneList[0]));
    EXPECT_EQ(panel()._titleList[1]->text, Title(2));
    EXPECT_EQ(AudioManager::GetSharedInstance().GetPlayingBgmIndex(), 10);
    ExpectPromptAfterThreeSeconds("desert");
    // The board waits for the story.
    EXPECT_FALSE(PlaySceneManager::_instance->IsInputEnable());

    game.Key(KeyCode::Escape);
    game.Step();
    EXPECT_EQ(ConversationSceneUIController::_instance->_cType, Enums::ConversationType::DesertMeet);
    EXPECT_EQ(GameData::GetCutSceneCount(), 3);
}

TEST_F(CutScene, LaterVisitsToEgyptAndALaterFirstGamePlayNoCutScene) {
    Enter({.cutScenes = 3, .country = Enums::Country::Egypt, .tutorialClear = true});
    game.RunFor(0.5);
    EXPECT_FALSE(game.LogHas("CutSceneUIController SetCutScene", true));
    EXPECT_FALSE(panel().node().activeSelf());
}

struct StoryCase {
    CT type;
    int music;
    int scene;
    Enums::ConversationType conversation;
};

TEST_F(CutScene, EachStorySceneStopsTheFireworksPlaysItsMusicAndHandsOverToItsConversation) {
    Enter({.cutScenes = 4, .country = Enums::Country::UK_2, .tutorialClear = true});
    for (const StoryCase& c : {StoryCase{CT::Opening, 9, 1, Enums::ConversationType::Opening},
                               StoryCase{CT::Desert, 10, 2, Enums::ConversationType::DesertMeet},
                               StoryCase{CT::Ending, 11, 3, Enums::ConversationType::Ending}}) {
        SCOPED_TRACE(CutSceneUIController::CutSceneName(c.type));
        auto& audio = AudioManager::GetSharedInstance();
        audio.PlayAudioSource(kFireworks);
        ASSERT_TRUE(audio.GetIsAudioSourcePlaying(kFireworks));
        // Set-up the way the result panel does it.
        panel().SetCutScene(c.type);
        game.Step();
        EXPECT_FALSE(audio.GetIsAudioSourcePlaying(kFireworks));
        EXPECT_EQ(audio.GetPlayingBgmIndex(), c.music);
        EXPECT_EQ(panel()._titleList[static_cast<size_t>(c.type)]->text, Title(c.scene));
        // The opening runs through its pictures first (it is not played twice in one scene).
        while (c.type == CT::Opening && panel()._openIndex < 2) {
            ASSERT_TRUE(game.Tap(kNext));
            game.Step();
        }
        ASSERT_TRUE(game.Tap(kNext));
        game.Step();
        EXPECT_EQ(ConversationSceneUIController::_instance->_cType, c.conversation);
        EXPECT_TRUE(ConversationSceneUIController::_instance->IsPanelShown());
        game.RunFor(0.5);
        EXPECT_FALSE(panel().node().activeSelf());
        ConversationSceneUIController::_instance->CloseUI();
        game.RunFor(0.5);
    }
}

TEST_F(CutScene, BalloonFlightIgnoresTapsAndLeavesForTheWorldAfterOnePointSevenSeconds) {
    Enter({.cutScenes = 4, .country = Enums::Country::France, .tutorialClear = true});
    GameData::SetNextScene(Enums::SceneType::IN_GAME_SCENE);
    auto& audio = AudioManager::GetSharedInstance();
    audio.PlayAudioSource(kFireworks);
    const int music = audio.GetPlayingBgmIndex();
    const int handlers = BackHandlers();
    Ref<RectTransform> balloon = panel()._whaleBalloonObject;
    const Vector2 start = balloon->anchoredPosition;
    const Vector2 target = panel()._whaleBalloonPos->anchoredPosition;
    ASSERT_NE(start, target);

    panel().SetCutScene(CT::FindMaxTierBuilding);
    game.Step();
    EXPECT_TRUE(Active(panel()._cutSceneList[3]));
    EXPECT_FALSE(Active(panel()._agnesObject));
    EXPECT_FALSE(TouchShown());
    // The celebration's sounds play on.
    EXPECT_TRUE(audio.GetIsAudioSourcePlaying(kFireworks));
    EXPECT_EQ(audio.GetPlayingBgmIndex(), music);

    ASSERT_TRUE(game.Tap(kNext));
    game.Key(KeyCode::Escape);
    game.RunFor(0.4);
    EXPECT_EQ(balloon->anchoredPosition, start);
    EXPECT_TRUE(panel().IsPanelShown());
    EXPECT_EQ(BackHandlers(), handlers + 1);
    game.RunFor(0.6);  // 1.0 s: half way
    EXPECT_NE(balloon->anchoredPosition, start);
    EXPECT_NE(balloon->anchoredPosition, target);
    game.RunFor(0.55);  // 1.55 s: arrived, not yet gone
    EXPECT_EQ(GameData::GetNextScene(), Enums::SceneType::IN_GAME_SCENE);
    ASSERT_TRUE(balloon);
    EXPECT_EQ(balloon->anchoredPosition, target);
    EXPECT_FALSE(TouchShown());

    game.RunFor(0.2);  // 1.75 s
    EXPECT_EQ(GameData::GetNextScene(), Enums::SceneType::WORLD_SCENE);
    EXPECT_TRUE(game.RunUntil([] { return SceneManager::GetActiveSceneBuildIndex() != 2; }, 2));
}

}  // namespace
