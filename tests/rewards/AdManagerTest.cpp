// The rewarded-video front: one video's life through the fake service, the music switch around a
// show, and the guards that keep one video to one reward.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "harness/GameHarness.h"
#include "platform/Preferences.h"
#include "fakes/FakeServices.h"
#include "rewards/AdManager.h"

namespace {

// Runs the real AdManager against the harness's fake video service. Tests raise an event on the
// fake, step the game and then look at the counters. GoogleTest builds a new fixture for each
// test, so the harness and the counters start afresh.
class AdManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioManager::GetSharedInstance();
        AdManager::GetSharedInstance();
        game.Step(2);  // started, and the first video loaded
    }

    FakeRewardedVideo& ads() { return game.services().ads; }
    AdManager& manager() { return AdManager::GetSharedInstance(); }
    void Show() {
        // Each callback has its own counter, so a test can check that the right one ran and also
        // that the others did not.
        manager().ShowAd([this] { ++success; }, [this] { ++cancel; }, [this] { ++failed; });
    }
    int Requests() const {
        int n = 0;
        // LogIndex gives the next match at or after from, negative when there is none, and ++from
        // steps past the match just counted. With matches at 3 and 9 the searches start at 0, 4
        // and 10, and the result is 2.
        for (int from = 0; (from = game.LogIndex("RequestRewardBasedVideo", from)) >= 0; ++from) ++n;
        return n;
    }

    GameHarness game{HarnessOptions::Bare()};
    int success = 0, cancel = 0, failed = 0;
};

TEST_F(AdManagerTest, StartsTheServiceAndKeepsOneVideoRequested) {
    EXPECT_TRUE(game.LogHas("AdManager Start"));
    // Asserted first because the lines below index into the list. Their order shows that the
    // service is initialised before a video is requested.
    ASSERT_GE(ads().calls().size(), 2u);
    EXPECT_EQ(ads().calls()[0], "Initialize rovaro-desktop-app");
    EXPECT_EQ(ads().calls()[1], "LoadAd rovaro-desktop-rewarded-video");
    EXPECT_TRUE(manager().IsLoaded());
    EXPECT_TRUE(game.LogHas("HandleRewardBasedVideoLoaded event received"));
}

TEST_F(AdManagerTest, AVideoWatchedToTheEndRewardsOnceAndAsksForTheNext) {
    Show();
    EXPECT_EQ(ads().showCount(), 1);
    game.Step();
    ads().WatchToEnd();
    game.Step();
    EXPECT_EQ(success, 1);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(ads().loadCount(), 2);
    // The manager's log and the service's own count must agree: one request at the start and one
    // after the close.
    EXPECT_EQ(Requests(), 2);
    game.Step();
    EXPECT_TRUE(manager().IsLoaded()) << "the next video is ready for the next show";

    // Late or repeated events of the closed video grant nothing more.
    ads().TriggerRewarded();
    // The next video is already loaded here, so a reward remembered from the stray event would be
    // credited to it. The show below ends with a bare close and must count as cancelled.
    ads().TriggerClosed();
    game.Step(2);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(ads().loadCount(), 2);

    // The next video starts with no reward of its own.
    Show();
    game.Step();
    ads().TriggerClosed();
    game.Step();
    EXPECT_EQ(success, 1);
    EXPECT_EQ(cancel, 1);
}

TEST_F(AdManagerTest, AVideoClosedEarlyOnlyCancels) {
    Show();
    game.Step();
    ads().CloseEarly();
    game.Step();
    EXPECT_EQ(success, 0);
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(failed, 0);
    // A cancelled video is used up too, so another is requested just as after a reward.
    EXPECT_EQ(ads().loadCount(), 2);
}

TEST_F(AdManagerTest, EveryLoadFailureRunsTheStoredFailureCallback) {
    // The first video is already loaded, so this result meets the request made after the close.
    // The failure callback given to Show must therefore outlast the show itself.
    ads().SetLoadResult(false, "No fill");
    Show();
    game.Step();
    ads().WatchToEnd();
    game.Step(2);  // closed, and the next request fails
    EXPECT_EQ(success, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(game.LogHas("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    ads().TriggerFailedToLoad("No fill");
    game.Step();
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(ads().loadCount(), 2) << "a failure asks for nothing more";
}

TEST_F(AdManagerTest, ShowWithoutALoadedVideoDoesNothing) {
    // One video watched; the next request stays unanswered.
    ads().HoldLoads(true);
    Show();
    game.Step();
    // The close sends the next request, which is why loads are held before this point.
    ads().WatchToEnd();
    game.Step();
    ASSERT_EQ(success, 1);
    ASSERT_FALSE(manager().IsLoaded());

    AudioManager::GetSharedInstance().SetMute(false);
    const int shows = ads().showCount();
    Show();
    game.Step(2);
    EXPECT_EQ(ads().showCount(), shows);
    // The default of -1 tells a stored 0 from a missing value: the ignored Show must not have
    // muted the music.
    EXPECT_EQ(game.PrefInt("IsBgmMute", -1), 0);
    EXPECT_EQ(success + cancel + failed, 1);
    // A stray close of the video that never played grants nothing.
    ads().TriggerClosed();
    game.Step();
    EXPECT_EQ(success + cancel + failed, 1);
}

TEST_F(AdManagerTest, TheCloseGivesBackThePlayersMusicSwitch) {
    for (const bool wasMute : {false, true}) {
        for (const bool watched : {true, false}) {
            SCOPED_TRACE(std::string(wasMute ? "music off" : "music on") + (watched ? ", watched" : ", closed early"));
            // Each later round plays the video requested when the previous one closed, so a round
            // ends with two steps and the next begins by checking that it is loaded.
            ASSERT_TRUE(manager().IsLoaded());
            AudioManager::GetSharedInstance().SetMute(wasMute);
            Show();
            // Checked before any step, so the mute must be in place as soon as Show returns.
            EXPECT_EQ(game.PrefInt("IsBgmMute", -1), 1) << "muted while it plays";
            game.Step();
            if (watched)
                ads().WatchToEnd();
            else
                ads().CloseEarly();
            game.Step(2);
            EXPECT_EQ(game.PrefInt("IsBgmMute", -1), wasMute ? 1 : 0);
            EXPECT_EQ(AudioManager::GetSharedInstance().IsBgmMute(), wasMute);
            EXPECT_FALSE(Preferences::HasKey("MusicMuteBeforeVideo")) << "nothing left to set back";
        }
    }
    EXPECT_EQ(success, 2);
    EXPECT_EQ(cancel, 2);
}

// A plain TEST, because the fixture would create both managers before the leftovers could be
// stored. With the music on before the kill, IsBgmMute is 1 and MusicMuteBeforeVideo is 0; the
// start must bring back 0 and remove the second key.
TEST(AdManagerRestart, ARunKilledDuringAVideoGivesTheMusicSwitchBack) {
    for (const bool wasMute : {false, true}) {
        SCOPED_TRACE(wasMute ? "music off" : "music on");
        GameHarness game{HarnessOptions::Bare()};
        // What a kill leaves behind: the video's mute stored, and the switch as it was before.
        Preferences::SetInt("IsBgmMute", 1);
        Preferences::SetInt("MusicMuteBeforeVideo", wasMute ? 1 : 0);
        AudioManager::GetSharedInstance();
        AdManager::GetSharedInstance();
        game.Step(2);
        EXPECT_EQ(game.PrefInt("IsBgmMute", -1), wasMute ? 1 : 0);
        EXPECT_FALSE(Preferences::HasKey("MusicMuteBeforeVideo"));
        EXPECT_TRUE(game.LogHas("AdManager: the last run ended during a video; the music switch is set back"));
    }
}

}  // namespace
