#pragma once
// Every enumeration of the game, nested in the one container `Enums`. Values are 32-bit signed
// integers and are stored and compared as those numbers (the save blobs hold them so).

#include <cstdint>

struct Enums {
    enum class Country : std::int32_t {
        None = -1,
        UK = 0,
        France = 1,
        Egypt = 2,
        India = 3,
        China = 4,
        Japan = 5,
        USA = 6,
        UK_2 = 7
    };
    enum class ItemType : std::int32_t { Undo = 0, ClearLowTier = 1, TierUp = 2, StartBoost = 3 };
    enum class RewardType : std::int32_t {
        StartBoost = 0,
        ClearLowTier = 1,
        ClearLowTierX2 = 2,
        ClearLowTierX3 = 3,
        TierUp = 4,
        TierUpX2 = 5,
        TierUpX3 = 6,
    };
    enum class DifficultyState : std::int32_t { None = 0, Normal = 1, Expert = 2, Master = 3, AllClear = 4 };
    enum class SceneType : std::int32_t {
        CI_SCENE = 0,
        WORLD_SCENE = 1,
        IN_GAME_SCENE = 2,
        LOADING_SCENE = 3
    };
    enum class LogInType : std::int32_t { None = 0, SocialLogIn = 1, Guest = 2 };
    enum class BGMType : std::int32_t {
        LONDON = 0,
        FRANCE = 1,
        EGYPT = 2,
        INDIA = 3,
        CHINA = 4,
        JAPAN = 5,
        USA = 6,
        LONDON_2 = 7,
        LOBBY = 8,
        CUT_SCENE_1 = 9,
        CUT_SCENE_2 = 10,
        CUT_SCENE_3 = 11,
        QUIZ = 12,
    };
    // The value's name is the text key the sound is registered under.
    enum class SoundKey : std::int32_t { FireWork = 0 };
    enum class MissionType : std::int32_t {
        TierInCountry = 0,
        PlayInCountry = 1,
        PlayOneTime = 2,
        ConstructTier = 3,
        Adballoon = 4,
        Share = 5,
        None = 6,
    };
    enum class SettingType : std::int32_t { Setting = 0, Language = 1, Social = 2, Creator = 3 };
    // Tabs of the building encyclopedia: seven countries, no second UK.
    enum class PlayCountryType : std::int32_t {
        UnitedKingdom = 0,
        France = 1,
        Egypt = 2,
        India = 3,
        China = 4,
        Japan = 5,
        USA = 6
    };
    enum class CollectionType : std::int32_t { Music = 0, Costume = 1, Treasure = 2 };
    // Stored as this value plus one where a treasure's reward kind is kept as a number.
    enum class CollectionRewardType : std::int32_t {
        Music = 0,
        Costume = 1,
        Food = 2,
        Art = 3,
        Souvenir = 4
    };
    enum class CharacterType : std::int32_t { Agnes = 0, Albert = 1 };
    enum class ExpressionType : std::int32_t {
        Less = 0,
        Smile = 1,
        Sneer = 2,
        Courage = 3,
        Curious = 4,
        Normal = 5,
        Wow = 6,
        Shock = 7,
        Sad = 8,
        Pathetic = 9,
        Regent = 10,
    };
    enum class CutSceneType : std::int32_t { Opening = 0, Desert = 1, Ending = 2, FindMaxTierBuilding = 3 };
    enum class ConversationType : std::int32_t { Opening = 0, DesertOpen = 1, DesertMeet = 2, Ending = 3 };
    enum class ShopType : std::int32_t { MainWorld = 0, InGame = 1, StartBoost = 2, TierUp = 3 };
    enum class TreasureTutorialType : std::int32_t {
        MainWorld = 0,
        InGame = 1,
        InGame_Found = 2,
        InGame_Quiz_End = 3
    };

    // The value names as the game writes them in keys and file names ("Photo_UK_2",
    // "UK_2_ScreenShot.png"); an empty text for a value outside the enumeration.
    static const char* CountryName(Country country);
    static const char* SoundKeyName(SoundKey key);
    static const char* ItemTypeName(ItemType type);
};
