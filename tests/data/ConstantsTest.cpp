/*
 * Checks the fixed tables of the game and the values it takes from settings. The tables are flat
 * arrays that other code indexes by country slot, so these tests pin the index arithmetic, the
 * order of entries and the rows that repeat. The settings test loads layers into the process-wide
 * Settings and reads them back through Constants, and it has to load the shipped layer again at
 * the end. The last test covers number padding and colour conversion.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "data/Constants.h"
#include "data/GameText.h"
#include "data/Utility.h"
#include "harness/TempFolder.h"
#include "platform/Settings.h"

// Slots run from 0 to 7, and an index on either side gives None instead of reading past the table.
// The landmark tier can be asked for by country or by slot number.
TEST(Constants, CountrySlotsAndLandmarks) {
    EXPECT_EQ(Constants::GetCountryType(8), Enums::Country::None);
    EXPECT_EQ(Constants::GetCountryType(-1), Enums::Country::None);
    EXPECT_EQ(Constants::GetCountryType(7), Enums::Country::UK_2);
    EXPECT_EQ(Constants::GetCountryType(0), Enums::Country::UK);
    EXPECT_EQ(Constants::GetCountryLandmarkTier(Enums::Country::UK_2), 16);
    EXPECT_EQ(Constants::GetCountryLandmarkTier(Enums::Country::UK), 8);
    EXPECT_EQ(Constants::GetCountryLandmarkTier(4), 13);
}

TEST(Constants, RewardListHoldsTheHundredEntriesAfterEveryInit) {
    Constants::InitConstant();
    // The second call must rebuild the list, not append to it, or the size would be 200.
    Constants::InitConstant();
    ASSERT_EQ(Constants::RewardList.size(), 100u);
    // Counted by item type and then by amount. The expected amounts add up to the whole list: 20
    // for StartBoost, 30 for ClearLowTier and 50 for TierUp make 100.
    int counts[4][4] = {};
    for (const auto& reward : Constants::RewardList)
        ++counts[static_cast<int>(reward.GetItemType())][reward.GetItemCount()];
    EXPECT_EQ(counts[static_cast<int>(Enums::ItemType::StartBoost)][1], 20);
    EXPECT_EQ(counts[static_cast<int>(Enums::ItemType::ClearLowTier)][1], 5);
    EXPECT_EQ(counts[static_cast<int>(Enums::ItemType::ClearLowTier)][2], 15);
    EXPECT_EQ(counts[static_cast<int>(Enums::ItemType::ClearLowTier)][3], 10);
    EXPECT_EQ(counts[static_cast<int>(Enums::ItemType::TierUp)][1], 10);
    EXPECT_EQ(counts[static_cast<int>(Enums::ItemType::TierUp)][2], 25);
    EXPECT_EQ(counts[static_cast<int>(Enums::ItemType::TierUp)][3], 15);
    EXPECT_EQ(Constants::RewardList.front().GetItemType(), Enums::ItemType::StartBoost);
    EXPECT_EQ(Constants::RewardList.back().GetItemType(), Enums::ItemType::TierUp);
}

TEST(Constants, QuizRowsAndTheReturnToTheUkRepeatingTheUk) {
    EXPECT_EQ(Constants::QUIZ_REWARD_NAME[0], "Collect_Music1");
    EXPECT_EQ(Constants::QUIZ_REWARD_NAME[4], "Collect_UK3");
    // Each country has a row of five, so an entry sits at slot * 5 + k with k from 0. Slot 6 and k
    // 1 give index 31. The k in the remarks below counts from 1.
    EXPECT_EQ(Constants::QUIZ_REWARD_NAME[6 * 5 + 1], "Collect_Costume7");
    EXPECT_EQ(Constants::QUIZ_REWARD_NAME[6 * 5 + 2], "Collect_USA1");
    EXPECT_EQ(Constants::QUIZ_REWARD_NAME[1 * 5 + 3], "Collect_France2");
    EXPECT_TRUE(Constants::QUIZ_ANSWER[1 * 5 + 0]);   // France k=1
    EXPECT_FALSE(Constants::QUIZ_ANSWER[3 * 5 + 4]);  // India k=5
    EXPECT_TRUE(Constants::QUIZ_ANSWER[5 * 5 + 4]);   // Japan k=5
    // Slot 7 is the return to the UK, and its row must equal row 0 entry by entry.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(Constants::QUIZ_ANSWER[7 * 5 + k], Constants::QUIZ_ANSWER[k]);
        EXPECT_EQ(Constants::QUIZ_REWARD_NAME[7 * 5 + k], Constants::QUIZ_REWARD_NAME[k]);
    }
    EXPECT_EQ(Constants::QUIZ_COUNTRY[7], "Quiz_Uk");
    EXPECT_EQ(GameText::_buildingKey[7], GameText::_buildingKey[0]);
    EXPECT_EQ(GameText::_buildingWikiKey[6], "Wiki_USA_");
}

TEST(Constants, TheServerSettingsComeFromTheAssetsFileAndThePlayersFileOverridesThem) {
    const std::filesystem::path assets = std::string(ROVARO_SOURCE_ASSETS_DIR) + "/settings.json";
    std::ifstream in(assets);
    // The expected values are read from the shipped file itself, so changing a setting there needs
    // no change here.
    const nlohmann::json shipped = nlohmann::json::parse(in);
    Settings::Load(assets, "");
    EXPECT_EQ(Constants::_gameDataServerAppKey(), shipped.at("gameDataServerAppKey").get<std::string>());
    EXPECT_FALSE(Constants::_gameDataServerAppKey().empty());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(Constants::_gameDataServerUrl().rfind("https://", 0), 0u);
    EXPECT_FALSE(Constants::AD_APP_ID().empty());
    EXPECT_FALSE(Constants::AD_UNIT_ID().empty());

    // A settings.json in the data folder wins over the shipped one, key by key.
    const TempFolder data("rovaro-constants");
    Settings::Load(assets, data.Write("settings.json", R"({"gameDataServerAppKey": "a-local-key"})"));
    EXPECT_EQ(Constants::_gameDataServerAppKey(), "a-local-key");
    // The player's file does not have this key, so the shipped value must still show through.
    EXPECT_EQ(Constants::_gameDataServerUrl(), shipped.at("gameDataServerUrl").get<std::string>());
    // Settings stay loaded for the whole process; without this, later tests would read the local
    // key.
    Settings::Load(assets, "");
}

TEST(Utility, LeadingZerosAndColours) {
    EXPECT_EQ(Utility::GetLeadingZerosNumber(0), "00");
    EXPECT_EQ(Utility::GetLeadingZerosNumber(1), "01");
    EXPECT_EQ(Utility::GetLeadingZerosNumber(12), "12");
    EXPECT_EQ(Utility::GetLeadingZerosNumber(123), "123");
    // The sign comes in front of the padding, and the digits alone are filled up to two.
    EXPECT_EQ(Utility::GetLeadingZerosNumber(-5), "-05");
    const glm::vec4 c = Utility::GetColor255(255, 0, 51, 255);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    // 51 of 255 is exactly one fifth.
    EXPECT_FLOAT_EQ(c.b, 0.2f);
}
