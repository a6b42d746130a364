#include "data/Constants.h"

#include <cassert>

#include "platform/Screen.h"
#include "platform/Settings.h"

namespace {

std::string RewardName(int slot, int k) {
    static const char* const kCountryWord[7] = {"UK", "France", "Egypt", "India", "China", "Japan", "USA"};
    if (slot == 7) slot = 0;  // the return to the UK repeats the UK's row
    switch (k) {
        case 1:
            return "Collect_Music" + std::to_string(slot + 1);
        case 2:
            return "Collect_Costume" + std::to_string(slot + 1);
        default:
            return std::string("Collect_") + kCountryWord[slot] + std::to_string(k - 2);
    }
}

}  // namespace

const std::string Constants::LANGUAGE_INDEX[8] = {"Language_Kor",     "Language_Eng",     "Language_Jpn",
                                                  "Language_Chi_Sim", "Language_Chi_Tra", "Language_Deut",
                                                  "Language_Esp",     "Language_Fra"};

std::vector<RewardItemType> Constants::RewardList;

const std::string Constants::QUIZ_COUNTRY[COUNTRY_COUNT] = {
    "Quiz_Uk", "Quiz_France", "Quiz_Egypt", "Quiz_India", "Quiz_China", "Quiz_Japan", "Quiz_Usa", "Quiz_Uk"};

const bool Constants::QUIZ_ANSWER[COUNTRY_COUNT * QUIZ_PER_COUNTRY] = {
    false, true,  false, true,  true,   // UK
    true,  true,  false, true,  false,  // France
    true,  false, true,  false, false,  // Egypt
    false, false, true,  true,  false,  // India
    true,  true,  false, false, true,   // China
    false, false, true,  true,  true,   // Japan
    false, false, true,  true,  false,  // USA
    false, true,  false, true,  true,   // UK_2
};

const std::string Constants::QUIZ_REWARD_NAME[COUNTRY_COUNT * QUIZ_PER_COUNTRY] = {
#define ROVARO_QUIZ_ROW(c) \
    RewardName(c, 1), RewardName(c, 2), RewardName(c, 3), RewardName(c, 4), RewardName(c, 5)
    ROVARO_QUIZ_ROW(0), ROVARO_QUIZ_ROW(1), ROVARO_QUIZ_ROW(2), ROVARO_QUIZ_ROW(3),
    ROVARO_QUIZ_ROW(4), ROVARO_QUIZ_ROW(5), ROVARO_QUIZ_ROW(6), ROVARO_QUIZ_ROW(7),
#undef ROVARO_QUIZ_ROW
};

std::string Constants::_gameDataServerUrl() {
    return Settings::GetString("gameDataServerUrl");
}
std::string Constants::_gameDataServerAppKey() {
    return Settings::GetString("gameDataServerAppKey");
}
std::string Constants::AD_APP_ID() {
    return Settings::GetString("adAppId");
}
std::string Constants::AD_UNIT_ID() {
    return Settings::GetString("adUnitId");
}

int Constants::GetCountryLandmarkTier(Enums::Country country) {
    return GetCountryLandmarkTier(static_cast<int>(country));
}

int Constants::GetCountryLandmarkTier(int slot) {
    assert(slot >= 0 && slot < COUNTRY_COUNT && "GetCountryLandmarkTier takes a slot 0 to 7");
    return _countryLandmarkTierArray[slot];
}

Enums::Country Constants::GetCountryType(int index) {
    if (static_cast<unsigned>(index) <= 7u) return static_cast<Enums::Country>(index);
    return Enums::Country::None;
}

float Constants::GetScreenRatio() { return GetScreenRatio(Screen::width(), Screen::height()); }

float Constants::GetScreenRatio(int widthPixels, int heightPixels) {
    if (heightPixels <= 0) return 750.0f / 1334.0f;
    return static_cast<float>(widthPixels) / static_cast<float>(heightPixels);
}

void Constants::InitConstant() {
    RewardList.clear();
    const struct {
        int times;
        Enums::ItemType type;
        int count;
    } runs[] = {
        {20, Enums::ItemType::StartBoost, 1},   {5, Enums::ItemType::ClearLowTier, 1},
        {15, Enums::ItemType::ClearLowTier, 2}, {10, Enums::ItemType::ClearLowTier, 3},
        {10, Enums::ItemType::TierUp, 1},       {25, Enums::ItemType::TierUp, 2},
        {15, Enums::ItemType::TierUp, 3},
    };
    for (const auto& run : runs) {
        for (int i = 0; i < run.times; ++i) RewardList.emplace_back(run.type, run.count);
    }
}
