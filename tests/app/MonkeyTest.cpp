// A monkey on every screen: random taps, drags, keys and application pauses on a headless run,
// from a new player and from a finished journey, for a time budget (ROVARO_MONKEY_SECONDS each,
// default 12). Nothing may crash or trip the sanitizers, and the saved progress never goes down.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <string>

#include "data/Constants.h"
#include "data/GameData.h"
#include "harness/GameHarness.h"
#include "platform/Debug.h"
#include "platform/Input.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "ui/PanelController.h"

namespace {

double BudgetSeconds() {
    const char* text = std::getenv("ROVARO_MONKEY_SECONDS");
    const double seconds = text ? std::atof(text) : 0;
    return seconds > 0 ? seconds : 12;
}

// What a player has gained and cannot lose: countries cleared, tiers found, costumes owned.
struct Progress {
    int clear = -1;
    int tiers = 0;
    int dresses = 0;
};

// The scene and every panel shown now, by name: where the monkey has been.
void NoteScreens(std::set<std::string>& seen) {
    const std::string scene = SceneManager::GetActiveSceneName();
    seen.insert(scene);
    for (const auto& root : World::Get().roots()) {
        if (!root->activeInHierarchy()) continue;
        for (PanelController* panel : root->GetComponentsInChildren<PanelController>())
            if (panel->IsPanelShown()) seen.insert(scene + "/" + panel->node().name());
    }
}

bool ReadSaved(Progress& out) {
    const std::string text = Preferences::GetString(GameData::kGameDataKey);
    if (text.empty()) return false;
    PlayerStatistics record;
    std::string error;
    if (!GameData::DecodeRecord(text, record, error)) {
        ADD_FAILURE() << "the saved progress cannot be read: " << error;
        return false;
    }
    out = {};
    out.clear = static_cast<int>(record._clearCountry);
    for (int tier : record._countryFoundTier) out.tiers += tier;
    for (int owned : record._dressFoundList) out.dresses += owned != 0;
    return true;
}

void Monkey(GameHarness& game, unsigned seed, const char* profile) {
    std::mt19937 random(seed);
    auto uniform = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(random); };
    const KeyCode keys[] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow,
                            KeyCode::Escape,  KeyCode::Return,    KeyCode::Tab,       KeyCode::Backspace};
    std::set<std::string> screens;
    Progress last;
    bool saved = ReadSaved(last);
    bool wasInLesson = Preferences::GetInt("IsPlayTutorialClear") == 0;
    int actions = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(BudgetSeconds());
    while (std::chrono::steady_clock::now() < end && !::testing::Test::HasFatalFailure()) {
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        const Vector2 at{static_cast<float>(uniform(0, w)), static_cast<float>(uniform(0, h))};
        const int kind = std::uniform_int_distribution<int>(0, 99)(random);
        if (kind < 55) {
            Input::Queue({Input::EventType::PointerDown, at});
            game.Step();
            Input::Queue({Input::EventType::PointerUp, at});
        } else if (kind < 75) {
            const Vector2 to{static_cast<float>(uniform(0, w)), static_cast<float>(uniform(0, h))};
            Input::Queue({Input::EventType::PointerDown, at});
            game.Step();
            Input::Queue({Input::EventType::PointerMove, (at + to) * 0.5f});
            game.Step();
            Input::Queue({Input::EventType::PointerUp, to});
        } else if (kind < 93) {
            game.Key(keys[std::uniform_int_distribution<int>(0, std::size(keys) - 1)(random)]);
        } else if (kind < 96) {
            game.app().SetPaused(true);
            game.Step(3);
            game.app().SetPaused(false);
        } else {
            game.RunFor(uniform(0.2, 1.5));  // let animations and scene loads finish
        }
        game.Step(std::uniform_int_distribution<int>(1, 6)(random));
        ++actions;
        NoteScreens(screens);

        // Ending the board lesson resets its practice tiers in the UK by design.
        const bool inLesson = Preferences::GetInt("IsPlayTutorialClear") == 0;
        const bool lessonEnded = wasInLesson && !inLesson;
        wasInLesson = inLesson;
        Progress now;
        if (!ReadSaved(now)) {
            saved = false;  // no record stored (a reset): a new baseline starts with the next save
            continue;
        }
        if (saved && (now.clear < last.clear || (now.tiers < last.tiers && !lessonEnded) || now.dresses < last.dresses)) {
            std::string recent;
            const auto& lines = Debug::Captured();
            for (size_t i = lines.size() > 25 ? lines.size() - 25 : 0; i < lines.size(); ++i) {
                recent += "  " + lines[i].text + "\n";
            }
            FAIL() << "the saved progress went down in the " << profile << " run after " << actions
                   << " actions: cleared " << last.clear << " -> " << now.clear << ", tiers " << last.tiers
                   << " -> " << now.tiers << ", costumes " << last.dresses << " -> " << now.dresses
                   << "; the last log lines:\n"
                   << recent;
        }
        last = now;
        saved = true;
    }
    ::testing::Test::RecordProperty(std::string(profile) + "_actions", actions);
    std::string reached;
    for (const auto& screen : screens) reached += (reached.empty() ? "" : ", ") + screen;
    ::testing::Test::RecordProperty(std::string(profile) + "_screens", reached);
    std::cout << "monkey, " << profile << ": " << actions << " actions over " << screens.size()
              << " screens: " << reached << "\n";
    // A monkey that never leaves its first screen tests nothing beyond it.
    EXPECT_GE(screens.size(), 3u) << reached;
}

// The start loads the record once a process, and earlier tests of this binary have loaded one:
// the prepared folder's record is loaded here, as a first start would.
void LoadRecord(const std::filesystem::path& dir) {
    ASSERT_TRUE(Preferences::Open(dir / "prefs.sqlite3"));
    GameData::LoadData();
    Preferences::Close();
}

TEST(Monkey, RandomInputFromANewPlayer) {
    HarnessOptions options;
    options.prepare = LoadRecord;
    GameHarness game(options);
    game.RunFor(1);
    Monkey(game, 20261224u, "new player");
}

TEST(Monkey, RandomInputAfterTheJourney) {
    HarnessOptions options;
    options.prepare = [](const std::filesystem::path& dir) {
        ASSERT_TRUE(Preferences::Open(dir / "prefs.sqlite3"));
        PlayerStatistics record;
        record._clearCountry = Enums::Country::UK_2;
        record._selectedCountry = Enums::Country::UK_2;
        for (int slot = 0; slot < Constants::COUNTRY_COUNT; ++slot) {
            record._countryFoundTier[static_cast<size_t>(slot)] = Constants::GetCountryLandmarkTier(slot);
        }
        record._dressFoundList = {1, 1, 1, 1, 1, 1, 1, 1};
        Preferences::SetString(GameData::kGameDataKey, GameData::EncodeRecord(record));
        for (const char* flag : {"IsTermAgree", "IsFirstPlay", "IsPlayTutorialClear", "IsTreasureTutorialClear"}) {
            Preferences::SetInt(flag, 1);
        }
        Preferences::SetInt("CutScene", 4);
        Preferences::Close();
        LoadRecord(dir);
    };
    GameHarness game(options);
    game.RunFor(1);
    Monkey(game, 7u, "finished journey");
}

}  // namespace
