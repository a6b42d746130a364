#pragma once
// The game's fixed tables and numbers: country slots and their landmark tiers, languages, quiz
// answers and reward names, the treasure reward list, blur steps. Settings that differ between
// builds (backup server, application key, ad identifiers) are read from Settings at each call.
// Everything lives for the whole process; only RewardList changes, filled by InitConstant.

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/RewardItemType.h"

class Constants {
  public:
    static constexpr int COUNTRY_COUNT = 8;
    static constexpr int _countryLandmarkTierArray[COUNTRY_COUNT] = {8, 10, 11, 12, 13, 14, 15, 16};
    static const std::string LANGUAGE_INDEX[8];
    // Chance in percent that a treasure at tier t holds a collectible, at index t - 8.
    static constexpr int CollectionTierArray[5] = {10, 20, 30, 40, 50};
    static std::vector<RewardItemType> RewardList;
    static constexpr glm::vec4 _tileDisabledColor{0.2f, 0.2f, 0.2f, 1.0f};
    static constexpr float _bgmVolume = 1.0f;
    static constexpr int MAX_BLUR_ITERATIONS = 6;
    static constexpr float ITERATIONS_TICK = 0.01f;
    static constexpr float START_BLUR_SPREAD = 0.5f;

    static constexpr int QUIZ_PER_COUNTRY = 5;
    static const std::string QUIZ_COUNTRY[COUNTRY_COUNT];
    // Row c * 5 + (k - 1) for slot c and quiz number k (the stored reward kind, 1 to 5).
    static const bool QUIZ_ANSWER[COUNTRY_COUNT * QUIZ_PER_COUNTRY];
    static const std::string QUIZ_REWARD_NAME[COUNTRY_COUNT * QUIZ_PER_COUNTRY];

    // Settings "gameDataServerUrl", "gameDataServerAppKey", "adAppId" and "adUnitId".
    static std::string _gameDataServerUrl();
    static std::string _gameDataServerAppKey();
    static std::string AD_APP_ID();
    static std::string AD_UNIT_ID();

    // Only slots 0 to 7 are valid.
    static int GetCountryLandmarkTier(Enums::Country country);
    static int GetCountryLandmarkTier(int slot);
    // Enums::Country::None unless 0 <= index <= 7.
    static Enums::Country GetCountryType(int index);
    static float GetScreenRatio();
    static float GetScreenRatio(int widthPixels, int heightPixels);

    // Refills RewardList with its 100 entries; called once at start-up.
    static void InitConstant();
};
