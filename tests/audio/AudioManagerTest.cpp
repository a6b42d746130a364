#include <gtest/gtest.h>

#include <cmath>

#include "audio/AudioManager.h"
#include "data/Enums.h"
#include "harness/GameHarness.h"
#include "platform/AudioDevice.h"
#include "platform/AudioListener.h"
#include "platform/Debug.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"

namespace {

constexpr int kLobby = static_cast<int>(Enums::BGMType::LOBBY);
constexpr int kQuiz = static_cast<int>(Enums::BGMType::QUIZ);
constexpr int kFrance = static_cast<int>(Enums::BGMType::FRANCE);
constexpr const char* kTouch = "Sounds/New_Sound/UI_BUTTON_TOUCH";

// RMS of what the mix would play over the next `seconds` (null backend).
double Heard(double seconds = 0.05) {
    std::vector<float> buffer(static_cast<size_t>(seconds * 44100) * 2);
    AudioDevice::Render(buffer.data(), buffer.size() / 2, 44100);
    double sum = 0;
    for (float s : buffer) sum += double(s) * s;
    return std::sqrt(sum / static_cast<double>(buffer.size()));
}

// The manager as start-up leaves it: the thirteen pieces and the fireworks registered, one frame run.
class AudioManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { Register(); }

    void Register() {
        AudioManager& manager = AudioManager::GetSharedInstance();
        for (auto path : AudioManager::kBgmResourcePaths) manager.AddBgmAudioClip(path, true);
        manager.Add2DAudioClip(AudioManager::kFireWorkResourcePath,
                               Enums::SoundKeyName(Enums::SoundKey::FireWork), false);
        game.Step();
    }
    AudioManager& Manager() { return AudioManager::GetSharedInstance(); }
    AudioSource& Music(int index) { return *Manager().GetBgmList().at(static_cast<size_t>(index)); }

    GameHarness game{HarnessOptions::Bare()};
};

}  // namespace

TEST_F(AudioManagerTest, StartUpBuildsOneKeptObjectWithTheTableAndLogsAwake) {
    EXPECT_TRUE(game.LogHas("AudioManager Awake"));
    ASSERT_EQ(Manager().GetBgmList().size(), 13u);
    Node* object = game.Find("AudioManager");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->keptAcrossLoads());
    EXPECT_NE(object->GetComponent<AudioListener>(), nullptr);
    EXPECT_NE(object->Find("FireWork"), nullptr);
    for (int i = 0; i < 13; ++i) {
        ASSERT_TRUE(Music(i).Clip()) << i;
        EXPECT_TRUE(Music(i).Loop());
        EXPECT_TRUE(Music(i).IgnoreListenerVolume());
        EXPECT_TRUE(Music(i).IgnoreListenerPause());
        EXPECT_GE(Music(i).Clip()->Length(), 40.0) << i;
    }
    // LONDON and LONDON_2: one piece, two sources.
    EXPECT_EQ(Music(0).Clip(), Music(7).Clip());
    EXPECT_NE(&Music(0), &Music(7));

    // A scene load keeps it; destroying it clears the shared instance and the next use starts empty.
    SceneManager::LoadScene(0);
    game.Step(2);
    ASSERT_TRUE(AudioManager::HasInstance());
    EXPECT_EQ(Manager().GetBgmList().size(), 13u);
    Node::Destroy(game.Find("AudioManager"));
    game.Step();
    EXPECT_FALSE(AudioManager::HasInstance());
    EXPECT_TRUE(Manager().GetBgmList().empty());
}

TEST_F(AudioManagerTest, EachSwitchSilencesOnlyItsOwnSounds) {
    // Samples are read on first play only with a device; the mix check here needs them.
    for (int i : {kLobby}) Music(i).Clip()->EnsureLoaded();
    auto touch = AudioClip::Load(kTouch);
    touch->EnsureLoaded();
    Manager().GetAudioSource("FireWork")->Clip()->EnsureLoaded();

    struct Case {
        bool sfxMute, bgmMute;
        bool musicHeard, effectHeard, fireworkHeard;
    };
    const Case cases[] = {
        {false, false, true, true, true},
        {true, false, true, false, false},
        {false, true, false, true, true},
        {true, true, false, false, false},
    };
    for (const auto& c : cases) {
        Manager().SetSfxMute(c.sfxMute);
        Manager().SetMute(c.bgmMute);
        EXPECT_EQ(game.PrefInt("IsSfxMute"), c.sfxMute ? 1 : 0);
        EXPECT_EQ(game.PrefInt("IsBgmMute"), c.bgmMute ? 1 : 0);
        const std::string label =
            std::string("sfx ") + (c.sfxMute ? "off" : "on") + ", music " + (c.bgmMute ? "off" : "on");

        Manager().StopBGM();
        Manager().PlayBGM(kLobby, 1);
        Heard(0.5);  // into the piece, past its quiet first note
        EXPECT_EQ(Heard() > 1e-3, c.musicHeard) << label;
        Manager().StopBGM();
        Heard(0.02);  // a stopped sound fades out over one block

        Manager().PlaySimpleSound(touch);
        EXPECT_EQ(Heard() > 1e-3, c.effectHeard) << label;
        Manager().OneShotSource().Stop();
        Heard(0.02);

        Manager().PlayAudioSource("FireWork");
        Heard(0.6);
        EXPECT_EQ(Heard(0.3) > 1e-3, c.fireworkHeard) << label;
        Manager().StopAudioSource("FireWork");
    }
}

TEST_F(AudioManagerTest, StoredEffectsSwitchIsAppliedOnTheFirstFrame) {
    Node::Destroy(game.Find("AudioManager"));
    game.Step();
    Preferences::SetInt("IsSfxMute", 1);
    AudioListener::SetVolume(1.0f);
    Register();
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
    EXPECT_TRUE(Manager().IsSfxMute());
}

TEST_F(AudioManagerTest, MutingMusicWhilePlayingSilencesItButItKeepsRunning) {
    Music(kLobby).Clip()->EnsureLoaded();
    Manager().PlayBGM(kLobby, 1);
    game.RunFor(1.0);
    EXPECT_GT(Heard(), 1e-3);
    Manager().SetMute(true);
    EXPECT_TRUE(Music(kLobby).IsPlaying());
    Heard(0.05);  // the gain ramps down over one block
    EXPECT_EQ(Heard(), 0.0);
    const double mutedAt = Music(kLobby).Time();
    game.RunFor(1.0);
    EXPECT_NEAR(Music(kLobby).Time(), mutedAt + 1.0, 0.02);
    Manager().SetMute(false);
    EXPECT_EQ(game.PrefInt("IsBgmMute"), 0);
    EXPECT_GT(Heard(), 1e-3);
    EXPECT_GT(Music(kLobby).Time(), mutedAt + 1.0);  // heard at its current position, not restarted

    // PlayBGM reads the stored switch whenever it starts a piece.
    Manager().SetMute(true);
    Manager().PlayBGM(kQuiz, 1);
    EXPECT_TRUE(Music(kQuiz).Mute());
}

TEST_F(AudioManagerTest, PlayBgmLeavesThePlayingPieceAloneAndRestartsAnother) {
    Manager().PlayBGM(kLobby, 1);
    game.RunFor(2.0);
    Manager().FadeBgm(kLobby, 0.1f, 0.3f);
    game.RunFor(0.5);
    Manager().PlayBGM(kLobby, 1);  // the same piece: no restart, the duck stays
    EXPECT_GT(Music(kLobby).Time(), 2.4);
    EXPECT_FLOAT_EQ(Music(kLobby).Volume(), 0.1f);

    Manager().PlayBGM(kQuiz, 1);
    EXPECT_FALSE(Music(kLobby).IsPlaying());
    EXPECT_TRUE(Music(kQuiz).IsPlaying());
    EXPECT_EQ(Music(kQuiz).Time(), 0.0);
    EXPECT_FLOAT_EQ(Music(kQuiz).Volume(), 1.0f);  // at the music volume, not the ducked one
    EXPECT_EQ(Manager().GetPlayingBgmIndex(), kQuiz);

    Manager().SetBgmVolume(0.6f);
    Manager().PlayBGM(kLobby, 1);
    EXPECT_EQ(Music(kLobby).Time(), 0.0);
    EXPECT_FLOAT_EQ(Music(kLobby).Volume(), 0.6f);
    EXPECT_EQ(Manager().GetPlayingBgmIndex(), kLobby);
    Manager().StopBGM();
    EXPECT_EQ(Manager().GetPlayingBgmIndex(), -1);
}

TEST_F(AudioManagerTest, DuckHoldsUntilTheFadeBackAndFadesEndOnTheExactTarget) {
    Manager().PlayBGM(kFrance, 1);
    Manager().FadeBgm(kFrance, 0.1f, 0.3f);
    game.Step(5);  // part way down
    EXPECT_LT(Music(kFrance).Volume(), 1.0f);
    EXPECT_GT(Music(kFrance).Volume(), 0.1f);
    game.RunFor(0.5);
    EXPECT_FLOAT_EQ(Music(kFrance).Volume(), 0.1f);
    game.RunFor(3.0);
    EXPECT_FLOAT_EQ(Music(kFrance).Volume(), 0.1f);
    EXPECT_FLOAT_EQ(Manager().BgmVolume(), 1.0f);  // a fade leaves the music volume alone
    Manager().FadeBgm(kFrance, 1.0f, 0.7f);
    game.RunFor(0.4);
    EXPECT_GT(Music(kFrance).Volume(), 0.1f);
    EXPECT_LT(Music(kFrance).Volume(), 1.0f);
    game.RunFor(0.5);
    EXPECT_EQ(Music(kFrance).Volume(), 1.0f);

    // Duration 0: the target at once, before any frame.
    Manager().FadeBgm(kFrance, 0.25f, 0.0f);
    EXPECT_EQ(Music(kFrance).Volume(), 0.25f);
}

TEST_F(AudioManagerTest, PauseBgmFreezesMusicThatStillCountsAsPlaying) {
    Manager().PlayBGM(kLobby, 1);
    game.RunFor(1.0);
    Manager().PauseBGM();
    const double at = Music(kLobby).Time();
    game.RunFor(1.0);
    EXPECT_EQ(Manager().GetPlayingBgmIndex(), kLobby);
    EXPECT_NEAR(Music(kLobby).Time(), at, 1e-9);
    Manager().PlayBGM(kLobby, 1);  // still "playing": not restarted
    EXPECT_NEAR(Music(kLobby).Time(), at, 1e-9);
    Manager().ResumeBGM();
    game.RunFor(0.5);
    EXPECT_NEAR(Music(kLobby).Time(), at + 0.5, 0.02);

    // The listener's pause leaves music running.
    Manager().SetPauseListener(true);
    game.RunFor(0.5);
    EXPECT_NEAR(Music(kLobby).Time(), at + 1.0, 0.03);
    Manager().SetPauseListener(false);
}

TEST_F(AudioManagerTest, OverlappingOneShotsDoNotCutEachOtherOff) {
    Manager().PlaySimpleSound("Sounds/New_Sound/GAME_FAIL");
    const double fail = AudioClip::Load("Sounds/New_Sound/GAME_FAIL")->Length();
    game.RunFor(0.1);
    Manager().PlaySimpleSound(kTouch);
    Manager().PlaySimpleSound(kTouch);
    game.RunFor(1.0);  // both taps are over; the falling phrase must still sound
    EXPECT_TRUE(Manager().OneShotSource().IsPlaying());
    game.RunFor(fail - 1.0);
    EXPECT_FALSE(Manager().OneShotSource().IsPlaying());
    // A one-shot whose resource is missing plays nothing and logs where it was loaded.
    Manager().PlaySimpleSound("Sounds/New_Sound/NO_SUCH_SOUND");
    EXPECT_FALSE(Manager().OneShotSource().IsPlaying());
    EXPECT_TRUE(game.LogHas("resource not found: Sounds/New_Sound/NO_SUCH_SOUND"));
}

TEST_F(AudioManagerTest, RewardedVideoUnmutesMusicEvenIfThePlayerHadItOff) {
    Manager().SetMute(true);  // the player's switch
    Manager().PlayBGM(kLobby, 1);
    Manager().SetMute(true);   // the video opens
    Manager().SetMute(false);  // the video closes
    EXPECT_EQ(game.PrefInt("IsBgmMute"), 0);
    EXPECT_FALSE(Manager().IsBgmMute());
    for (int i = 0; i < 13; ++i) EXPECT_FALSE(Music(i).Mute()) << i;
}

TEST_F(AudioManagerTest, NamedSourceWithoutAClipLogsTheKeyAndChangesNothing) {
    EXPECT_FALSE(Manager().Add2DAudioClip("Sounds/New_Sound/NOT_THERE", "Ghost", false));
    AudioSource* ghost = Manager().GetAudioSource("Ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->node().name(), "Ghost");
    const std::string line = "key : Ghost\tAudioClip is null";

    EXPECT_FALSE(Manager().PlayAudioSource("Ghost"));
    EXPECT_FALSE(Manager().GetIsAudioSourcePlaying("Ghost"));
    Manager().SetVolume("Ghost", 0.3f);
    Manager().SetPitch("Ghost", 2.0f);
    Manager().SetLoop("Ghost", true);
    Manager().PauseAudioSource("Ghost");
    Manager().StopAudioSource("Ghost");
    int count = 0;
    for (const auto& l : Debug::Captured()) count += l.text == line;
    EXPECT_EQ(count, 7);
    EXPECT_EQ(ghost->Volume(), 1.0f);
    EXPECT_EQ(ghost->Pitch(), 1.0f);
    EXPECT_FALSE(ghost->Loop());

    // The fireworks, by contrast, play and stop by key; a second registration is refused.
    EXPECT_TRUE(Manager().PlayAudioSource("FireWork"));
    EXPECT_TRUE(Manager().GetIsAudioSourcePlaying("FireWork"));
    Manager().StopAudioSource("FireWork");
    EXPECT_FALSE(Manager().GetIsAudioSourcePlaying("FireWork"));
    EXPECT_FALSE(Manager().Add2DAudioClip(kTouch, "FireWork", false));
    EXPECT_EQ(Manager().GetAudioSource("FireWork")->Clip()->Name(), AudioManager::kFireWorkResourcePath);
    Manager().Remove3DAudioClip("FireWork");
    EXPECT_EQ(Manager().GetAudioSource("FireWork"), nullptr);
    EXPECT_NE(game.Find("AudioManager/FireWork"), nullptr);  // the object stays
}

TEST_F(AudioManagerTest, PositionedOneShotRemovesItsObjectAfterTheClip) {
    Manager().PlaySimple3DSound(kTouch, Vector3(1, 2, 3));
    const double length = AudioClip::Load(kTouch)->Length();
    ASSERT_NE(game.Find("UI_BUTTON_TOUCH"), nullptr);
    game.RunFor(length + 0.9);
    EXPECT_NE(game.Find("UI_BUTTON_TOUCH"), nullptr);
    game.RunFor(0.2);
    EXPECT_EQ(game.Find("UI_BUTTON_TOUCH"), nullptr);
}

TEST_F(AudioManagerTest, StartingOrSwitchingMusicDoesNotClick) {
    constexpr int kDesert = static_cast<int>(Enums::BGMType::CUT_SCENE_2);
    Music(kLobby).Clip()->EnsureLoaded();
    Music(kDesert).Clip()->EnsureLoaded();
    float last[2] = {0, 0};  // the frame before each render, so steps across calls count too
    auto largestStep = [&](double seconds) {
        std::vector<float> buffer(static_cast<size_t>(seconds * 44100) * 2);
        AudioDevice::Render(buffer.data(), buffer.size() / 2, 44100);
        float step = 0;
        for (size_t i = 0; i < buffer.size(); ++i) {
            step = std::max(step, std::fabs(buffer[i] - (i < 2 ? last[i] : buffer[i - 2])));
        }
        last[0] = buffer[buffer.size() - 2];
        last[1] = buffer[buffer.size() - 1];
        return step;
    };
    Manager().PlayBGM(kLobby, 1);
    largestStep(0.2);
    const float inLobby = largestStep(0.5);
    Manager().PlayBGM(kDesert, 1);  // the lobby fades out; the desert loop begins mid-wave and fades in
    const float atSwitch = largestStep(0.03);
    const float inDesert = largestStep(1.0);
    EXPECT_LE(atSwitch, std::max(inLobby, inDesert));

    // From silence: the desert's first sample is about -0.17, far above the ~0.05 steps of this
    // slow piece; begun without a ramp it would jump by that much.
    Manager().StopBGM();
    largestStep(0.1);
    Manager().PlayBGM(kDesert, 1);
    const float atStart = largestStep(0.03);
    EXPECT_LE(atStart, inDesert);
}

TEST(AudioManagerLateMusic, PiecesComeWithoutAnErrorAndTheOneAskedForStartsWhenTheyArrive) {
    GameHarness game{HarnessOptions::Bare()};
    AudioManager::WaitForMusic();
    AudioManager& manager = AudioManager::GetSharedInstance();
    for (auto path : AudioManager::kBgmResourcePaths) manager.AddBgmAudioClip(path, true);
    game.Step();
    EXPECT_FALSE(manager.GetBgmList().at(kLobby)->Clip());
    EXPECT_FALSE(game.LogHas("resource not found")) << "missing music is awaited, not an error";
    manager.PlayBGM(kQuiz, 1);
    manager.PlayBGM(kLobby, 1);
    EXPECT_EQ(manager.GetPlayingBgmIndex(), -1);
    AudioManager::MusicArrived();
    for (auto& source : manager.GetBgmList()) EXPECT_TRUE(source->Clip());
    EXPECT_EQ(manager.GetPlayingBgmIndex(), kLobby) << "the last piece asked for";
    EXPECT_TRUE(manager.GetBgmList().at(kLobby)->Loop());
    // Stopped before the music came: nothing starts.
    manager.StopBGM();
    AudioManager::WaitForMusic();
    AudioManager::MusicArrived();
    EXPECT_EQ(manager.GetPlayingBgmIndex(), -1);
}
