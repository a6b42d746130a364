/*
 * Runs the game in a GameHarness and checks its start-up through the log lines it leaves, the
 * counters of the fake services and the live managers. One test follows the start-up steps in
 * order and then loads another scene to show that nothing repeats; the others deliver push traffic
 * and pause the app. Progress already loaded outlives a harness, so whether it was loaded has to
 * be asked before the harness is built.
 */
#include "app/GameManager.h"

#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "data/GameData.h"
#include "harness/GameHarness.h"
#include "localization/LocalizationManager.h"
#include "platform/Input.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "fakes/FakeServices.h"

TEST(Startup, BringsUpTheServicesOnceInTheirOrder) {
    // The opposite of what the end of the test expects, so the last check on it passes only if the
    // start-up switched it off.
    Input::multiTouchEnabled = true;
    // The progress is read once per process: a test run before this one in the same process
    // has read it already, and then the step is skipped.
    const bool loadedBefore = GameData::IsDataLoaded();
    GameHarness game;
    game.Step();

    std::vector<const char*> steps = {"ads",      "data",  "analytics", "push messages",
                                      "language", "music", "haptics"};
    // Index 4 lies between "push messages" (3) and "language", which moves on to 5.
    if (!loadedBefore) steps.insert(steps.begin() + 4, "progress");
    EXPECT_EQ(game.LogHas("GameManager start-up: progress"), !loadedBefore);
    int at = 0;
    for (const char* step : steps) {
        // Each search begins at the step before. A step logged only earlier than that is not
        // found, gives -1 and fails the comparison with `at`.
        int next = game.LogIndex(std::string("GameManager start-up: ") + step, at);
        ASSERT_GE(next, at) << step;
        at = next;
    }
    // What each step did, as the services saw it.
    if (!loadedBefore) {
        EXPECT_LT(game.LogIndex("GameData LoadData"), game.LogIndex("GameManager start-up: language"));
    }
    EXPECT_EQ(game.services().analytics.Count("rovaro_started"), 1);
    EXPECT_EQ(game.services().push.OnTokenReceived.handlerCount(), 1);
    EXPECT_EQ(game.services().push.OnMessageReceived.handlerCount(), 1);
    EXPECT_EQ(game.services().haptics.prepareCount(), 1);
    EXPECT_TRUE(LocalizationManager::HasInstance());
    auto& audio = AudioManager::GetSharedInstance();
    ASSERT_EQ(audio.GetBgmList().size(), AudioManager::kBgmResourcePaths.size());
    for (const auto& music : audio.GetBgmList()) EXPECT_TRUE(music->Loop());
    ASSERT_NE(audio.GetAudioSource("FireWork"), nullptr);
    EXPECT_FALSE(audio.GetAudioSource("FireWork")->Loop());
    EXPECT_FLOAT_EQ(audio.GetAudioSource("FireWork")->Volume(), 1.0f);
    EXPECT_FALSE(Input::multiTouchEnabled);

    // Later scenes find the manager in place: nothing runs twice.
    EXPECT_EQ(&GameManager::GetSharedInstance(), &GameManager::GetSharedInstance());
    SceneManager::LoadScene(3);
    game.RunFor(0.5);
    // `at` still holds the index of the last step, so this looks only at what was logged from
    // there on.
    EXPECT_EQ(game.LogIndex("GameManager start-up: ads", at), -1);
    EXPECT_EQ(game.services().analytics.Count("rovaro_started"), 1);
    EXPECT_EQ(audio.GetBgmList().size(), AudioManager::kBgmResourcePaths.size());
}

TEST(Startup, LogsPushTokensWithoutTheTokenAndMessagesWithTheirSender) {
    GameHarness game;
    game.services().push.DeliverToken("secret-token-123");
    game.services().push.DeliverMessage({"news-sender", "m1", {}});
    game.Step(2);
    EXPECT_TRUE(game.LogHas("Received Registration Token"));
    EXPECT_FALSE(game.LogHas("secret-token-123", true));
    EXPECT_TRUE(game.LogHas("Received a new message from: news-sender"));
}

TEST(Startup, PausingSavesTheProgressLocally) {
    GameHarness game;
    game.Step();
    GameData::SetCountryFoundTier(0, 7);
    EXPECT_EQ(game.PrefString(GameData::kGameDataKey), "") << "nothing stored before the pause";
    game.app().SetPaused(true);
    // Decoding the stored string, instead of asking GameData, shows that the value reached the
    // preferences and is not just held in memory.
    PlayerStatistics stored;
    std::string error;
    ASSERT_TRUE(GameData::DecodeRecord(game.PrefString(GameData::kGameDataKey), stored, error)) << error;
    EXPECT_EQ(stored._countryFoundTier.at(0), 7);
    game.app().SetPaused(false);
}
