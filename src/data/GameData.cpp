#include "data/GameData.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "data/Constants.h"
#include "platform/Base64.h"
#include "platform/Debug.h"
#include "platform/NrbfReader.h"
#include "platform/NrbfWriter.h"
#include "platform/Preferences.h"

namespace {

// The stored settings and flags outside the progress record: one typed key each, with the value it
// reads as while it is not stored. The getters and setters of GameData are thin calls on these.
template <class T>
struct Pref {
    const char* key;
    T fallback{};
};
// An int the screens use as an index or an enumeration: a stored value outside [lo, hi] (a
// hand-edited or damaged store) reads as the default, with a log line.
template <>
struct Pref<int> {
    const char* key;
    int fallback = 0;
    int lo = INT_MIN;
    int hi = INT_MAX;
};
struct DatePref {
    const char* key;
};

constexpr Pref<bool> kIsTermAgree{"IsTermAgree"};
constexpr Pref<int> kLogInType{"LogInType", 0, 0, static_cast<int>(Enums::LogInType::Guest)};
constexpr Pref<std::string_view> kUserId{"UserId"};
constexpr Pref<bool> kIsHaptick{"IsHaptick", true};
constexpr Pref<bool> kChangeLanguage{"ChangeLanguage"};
constexpr Pref<bool> kIsContinuousPlay{"IsContinuousPlay"};
constexpr Pref<bool> kIsClearAction{"IsClearAction"};
constexpr Pref<bool> kIsFirstPlay{"IsFirstPlay"};
constexpr Pref<int> kCutScene{"CutScene", 0, 0, 4};
constexpr Pref<bool> kIsPlayTutorialClear{"IsPlayTutorialClear"};
constexpr Pref<bool> kIsTreasureTutorialClear{"IsTreasureTutorialClear"};
constexpr Pref<bool> kIsRatingPopup{"IsRatingPopup"};
constexpr Pref<bool> kPhotoNoti{"PhotoNoti"};
constexpr const char* kPhotoPrefix = "Photo_";  // + the country's name: the date of its photo
constexpr Pref<bool> kTreasure{"Treasure"};
constexpr DatePref kStartTime{"StartTime"};
constexpr Pref<int> kTreasureCountry{"TreasureCountry", 0, 0, Constants::COUNTRY_COUNT - 1};
constexpr Pref<int> kTreasureTier{"TreasureTier", 0, 0, 16};
constexpr Pref<bool> kTreasureIsCollection{"TreasureIsCollection"};
// The reward's kind and item are range-checked by the found-treasure and quiz screens, which
// have their own answer for a damaged value.
constexpr Pref<int> kTreasureRewardCollection{"TreasureRewardCollection", 1};
constexpr Pref<int> kTreasureRewardItemType{"TreasureRewardItemType", 0};
constexpr Pref<int> kTreasureRewardItemCount{"TreasureRewardItemCount", 0};
constexpr Pref<bool> kTreasureClear{"TreasureClear"};
constexpr DatePref kTreasureClearDateTime{"TreasureClearDateTime"};
constexpr DatePref kFreeGiftTime{"FreeGiftTime"};

bool Read(const Pref<bool>& pref) {
    return Preferences::GetInt(pref.key, pref.fallback ? 1 : 0) != 0;
}
void Write(const Pref<bool>& pref, bool value) {
    Preferences::SetInt(pref.key, value ? 1 : 0);
}
int Read(const Pref<int>& pref) {
    const int value = Preferences::GetInt(pref.key, pref.fallback);
    if (value < pref.lo || value > pref.hi) {
        Debug::LogError(std::string("GameData: ") + pref.key + " holds " + std::to_string(value) + ", outside " +
                        std::to_string(pref.lo) + ".." + std::to_string(pref.hi) + "; read as " +
                        std::to_string(pref.fallback));
        return pref.fallback;
    }
    return value;
}
void Write(const Pref<int>& pref, int value) {
    Preferences::SetInt(pref.key, value);
}
std::string Read(const Pref<std::string_view>& pref) {
    return Preferences::GetString(pref.key, pref.fallback);
}
void Write(const Pref<std::string_view>& pref, std::string_view value) {
    Preferences::SetString(pref.key, value);
}
template <class T>
void Delete(const Pref<T>& pref) {
    Preferences::DeleteKey(pref.key);
}

bool _isLoaded = false;
Enums::SceneType _nextScene = Enums::SceneType::CI_SCENE;

GameData::DateTime Now() {
    return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
}

GameData::DateTime GetDate(const char* key, GameData::DateTime defaultValue) {
    const std::string text = Preferences::GetString(key);
    if (text.empty()) return defaultValue;
    GameData::DateTime date;
    if (!GameData::ParseDate(text, date)) {
        Debug::LogWarning(std::string("GameData: ") + key + " holds no date ('" + text +
                          "'), read as the default");
        return defaultValue;
    }
    return date;
}

// Copies text that could not be read to "<key>.corrupt" (or ".corrupt.2", ... when an earlier,
// different copy is there), so a later save cannot destroy what may still be repaired by hand.
void KeepUnreadable(const std::string& key, std::string_view text, const std::string& why,
                    const char* outcome) {
    std::string copyKey = key + ".corrupt";
    for (int n = 2; Preferences::HasKey(copyKey) && Preferences::GetString(copyKey) != text; ++n) {
        copyKey = key + ".corrupt." + std::to_string(n);
    }
    Preferences::SetString(copyKey, text);
    Debug::LogError("GameData: " + key + " cannot be read (" + why + "); its text is kept under " + copyKey +
                    ", " + outcome);
}

// Repairs a record before anything reads it, with a log line for each value it sets.
void Repair(PlayerStatistics& record) {
    record.Repair([](const std::string& problem) { Debug::LogError("GameData: " + problem); });
}

int* ItemCounter(PlayerStatistics& stat, Enums::ItemType type) {
    switch (type) {
        case Enums::ItemType::ClearLowTier:
            return &stat._clearLowTierItemCount;
        case Enums::ItemType::TierUp:
            return &stat._magicStickItemCount;
        case Enums::ItemType::StartBoost:
            return &stat._startBoostItemCount;
        default:
            return nullptr;
    }
}

struct HuntListener {
    int id;
    std::function<void()> opened;
};
std::vector<HuntListener> _huntListeners;
int _nextHuntListener = 1;

// A restored record that opens the treasure hunt: the treasure manager hides a treasure.
void InitTreasureManager() {
    const std::vector<HuntListener> listeners = _huntListeners;
    for (const HuntListener& l : listeners) {
        if (l.opened) l.opened();
    }
}

// The stored text of a record. A BLOB of the text (another tool, a hand edit) reads as the text;
// a number or NULL is no text at all and is kept aside as unreadable. False when there is nothing
// to decode.
bool ReadRecordText(const char* key, std::string& text) {
    const auto stored = Preferences::GetStored(key, text);
    if (stored == Preferences::Stored::Absent) return false;
    if (stored == Preferences::Stored::Other) {
        KeepUnreadable(key, text, "it is stored as a number or NULL, not as text", "a new record is used");
        return false;
    }
    if (stored == Preferences::Stored::Blob && !text.empty()) {
        Debug::LogWarning(std::string("GameData: ") + key + " is stored as a BLOB; read as its text");
    }
    return !text.empty();
}

template <typename Record>
bool DecodeText(std::string_view text, Record& out, std::string& error) {
    auto bytes = Base64::Decode(text);
    if (!bytes) {
        error = "not Base64";
        return false;
    }
    return GameData::ByteArrayToObject(*bytes, out, error);
}

template <typename Record>
bool DecodeBytes(std::span<const std::uint8_t> bytes, Record& out, std::string& error) {
    NrbfDocument document;
    if (!NrbfReader::Read(bytes, document, error)) return false;
    return Record::FromNrbf(document, out, error);
}

}  // namespace

PlayerStatistics GameData::_playerStat;
PrevData GameData::_prevData;

GameData& GameData::GetSharedInstance() {
    static GameData instance;
    return instance;
}

bool GameData::IsDataLoaded() {
    return _isLoaded;
}

const PlayerStatistics& GameData::GetPlayerStatistics() {
    return _playerStat;
}

const PrevData& GameData::GetPrevDataRecord() {
    return _prevData;
}

void GameData::UnloadData() {
    _playerStat = PlayerStatistics();
    _prevData = PrevData();
    _isLoaded = false;
    _nextScene = Enums::SceneType::CI_SCENE;
}

// ---- records ----

std::vector<std::uint8_t> GameData::ObjectToByteArray(const PlayerStatistics& record) {
    return NrbfWriter::Write(record.ToNrbf());
}
std::vector<std::uint8_t> GameData::ObjectToByteArray(const PrevData& record) {
    return NrbfWriter::Write(record.ToNrbf());
}

bool GameData::ByteArrayToObject(std::span<const std::uint8_t> bytes, PlayerStatistics& out,
                                 std::string& error) {
    return DecodeBytes(bytes, out, error);
}
bool GameData::ByteArrayToObject(std::span<const std::uint8_t> bytes, PrevData& out, std::string& error) {
    return DecodeBytes(bytes, out, error);
}

std::string GameData::EncodeRecord(const PlayerStatistics& record) {
    return Base64::Encode(ObjectToByteArray(record));
}
std::string GameData::EncodeRecord(const PrevData& record) {
    return Base64::Encode(ObjectToByteArray(record));
}
bool GameData::DecodeRecord(std::string_view text, PlayerStatistics& out, std::string& error) {
    return DecodeText(text, out, error);
}
bool GameData::DecodeRecord(std::string_view text, PrevData& out, std::string& error) {
    return DecodeText(text, out, error);
}

void GameData::LoadData() {
    Debug::Log("GameData LoadData");
    _isLoaded = true;
    std::string text;
    if (!ReadRecordText(kGameDataKey, text)) {
        Debug::Log("No Data");
        _playerStat = PlayerStatistics();
        return;
    }
    PlayerStatistics record;
    std::string error;
    if (!DecodeRecord(text, record, error)) {
        KeepUnreadable(kGameDataKey, text, error, "a new record is used");
        Debug::Log("No Data");
        _playerStat = PlayerStatistics();
        return;
    }
    Repair(record);
    _playerStat = std::move(record);
}

void GameData::SaveData(bool isCloud) {
    Debug::Log("============= Save Data =============");
    const std::string text = EncodeRecord(_playerStat);
    Preferences::SetString(kGameDataKey, text);
    if (!isCloud) return;
    BackupGameData(text);
}


void GameData::ResetData() {
    Preferences::DeleteAll();
    _playerStat = PlayerStatistics();
    _prevData = PrevData();
    _isLoaded = true;
}

bool GameData::OverwriteData(std::span<const std::uint8_t> bytes) {
    PlayerStatistics record;
    std::string error;
    if (!ByteArrayToObject(bytes, record, error)) {
        // The device's progress stays as it is; the download is kept for a look by hand.
        std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
        KeepUnreadable("GameData.restore", Base64::Encode(copy), error, "the progress on the device is kept");
        return false;
    }
    Repair(record);
    // The record and every flag the restore sets land in one transaction: a restore cut short
    // leaves the old progress with its own tutorial and treasure state, never a mix.
    PlayerStatistics previous = std::move(_playerStat);
    const bool wasLoaded = _isLoaded;
    _playerStat = std::move(record);
    _isLoaded = true;
    Preferences::BeginBatch();

    const int clear = GetClearCountryIndex();
    if (clear >= 0) {
        SetIsFirstPlay(true);
        SetCutSceneCount(1);
        SetIsPlayTutorialClear(true);
    }
    if (clear > 1 && GetCountryFoundTier(Enums::Country::Egypt) > 0) SetCutSceneCount(3);
    if (_playerStat._dressFoundList[1] == 1) {
        SetIsTreasureTutorialClear(true);
        InitTreasureManager();
    }
    if (GetClearCountry() == Enums::Country::UK_2) {
        SetCutSceneCount(4);
        for (int slot = 0; slot < Constants::COUNTRY_COUNT; ++slot) {
            SetCountryFoundTier(slot, Constants::GetCountryLandmarkTier(slot));
        }
    }
    SaveData(false);
    if (!Preferences::CommitBatch()) {
        Debug::LogError("GameData: the restore could not be written; the progress on the device is kept");
        _playerStat = std::move(previous);
        _isLoaded = wasLoaded;
        return false;
    }
    // The backup goes once the restore is on the disk.
    BackupGameData(Preferences::GetString(kGameDataKey));
    return true;
}

std::string GameData::RangeProblem(const PlayerStatistics& record) {
    return record.RangeProblem();
}

// ---- undo snapshots ----

void GameData::LoadPrevData() {
    std::string text;
    if (!ReadRecordText(kPrevDataKey, text)) {
        Debug::Log("No Prev Data");
        _prevData = PrevData();
        return;
    }
    Debug::Log("Prev Data Exist");
    PrevData record;
    std::string error;
    if (!DecodeRecord(text, record, error)) {
        KeepUnreadable(kPrevDataKey, text, error, "a new record is used");
        _prevData = PrevData();
        return;
    }
    _prevData = std::move(record);
}

void GameData::SavePrevData() {
    Preferences::SetString(kPrevDataKey, EncodeRecord(_prevData));
}

namespace {
// The storage of snapshots dropped from the list, for the next AddPrevData: a turn adds one and
// drops the oldest, and a new game clears the list, so a handful is all that is ever kept.
constexpr std::size_t kSpareSnapshots = 4;
std::vector<std::vector<int>>& SpareSnapshots() {
    static std::vector<std::vector<int>> spare = [] {
        std::vector<std::vector<int>> list;
        list.reserve(kSpareSnapshots);
        return list;
    }();
    return spare;
}
void KeepSpare(std::vector<int>&& snapshot) {
    auto& spare = SpareSnapshots();
    if (spare.size() < kSpareSnapshots && snapshot.capacity() > 0) spare.push_back(std::move(snapshot));
}
}  // namespace

void GameData::AddPrevData(const std::vector<int>& snapshot) {
    AddPrevData(std::span<const int>(snapshot));
}

void GameData::AddPrevData(std::span<const int> snapshot) {
    auto& spare = SpareSnapshots();
    std::vector<int> entry;
    if (!spare.empty()) {
        entry = std::move(spare.back());
        spare.pop_back();
    }
    entry.assign(snapshot.begin(), snapshot.end());
    _prevData._prevRideIndexList.push_back(std::move(entry));
}

void GameData::AddPrevData(std::span<const int> snapshot, std::size_t keep) {
    auto& list = _prevData._prevRideIndexList;
    if (keep == 0 || list.size() != keep) {
        AddPrevData(snapshot);
        if (list.size() > keep) RemovePrevFirstData();
        return;
    }
    // The oldest list's storage moves to the back (moves of vectors: no element is copied) and takes
    // the new snapshot.
    std::rotate(list.begin(), list.begin() + 1, list.end());
    std::vector<int>& newest = list.back();
    if (newest.size() == snapshot.size()) {
        std::copy(snapshot.begin(), snapshot.end(), newest.begin());
    } else {
        newest.assign(snapshot.begin(), snapshot.end());
    }
}

int GameData::GetPrevDataCount() {
    return static_cast<int>(_prevData._prevRideIndexList.size());
}

namespace {

const std::vector<int>& SnapshotFromEnd(size_t back, const char* caller) {
    static const std::vector<int> kNone;
    const auto& list = GameData::GetPrevDataRecord()._prevRideIndexList;
    if (list.size() < back) {
        Debug::LogError(std::string(caller) + " with " + std::to_string(list.size()) + " snapshots");
        return kNone;
    }
    return list[list.size() - back];
}

}  // namespace

const std::vector<int>& GameData::GetPrevLastData() {
    return SnapshotFromEnd(1, "GetPrevLastData");
}
const std::vector<int>& GameData::GetPrevUndoData() {
    return SnapshotFromEnd(2, "GetPrevUndoData");
}

void GameData::RemovePrevFirstData() {
    auto& list = _prevData._prevRideIndexList;
    if (list.empty()) return;
    KeepSpare(std::move(list.front()));
    list.erase(list.begin());
}

void GameData::RemovePrevLastData() {
    auto& list = _prevData._prevRideIndexList;
    if (list.empty()) return;
    KeepSpare(std::move(list.back()));
    list.pop_back();
}

void GameData::ClearPrevData() {
    Debug::Log("ClearPrevData");
    for (auto& snapshot : _prevData._prevRideIndexList) KeepSpare(std::move(snapshot));
    _prevData._prevRideIndexList.clear();
    SavePrevData();
}

// ---- progress ----

void GameData::SetSelectedCountry(Enums::Country country) {
    _playerStat._selectedCountry = country;
}
void GameData::SetSelectedCountry(int slot) {
    if (slot < 0 || slot >= Constants::COUNTRY_COUNT) {
        Debug::LogError("SetSelectedCountry of slot " + std::to_string(slot) + "; kept");
        return;
    }
    _playerStat._selectedCountry = static_cast<Enums::Country>(slot);
}
Enums::Country GameData::GetSelectedCountry() {
    return _playerStat._selectedCountry;
}
int GameData::GetSelectedCountryIndex() {
    return static_cast<int>(_playerStat._selectedCountry);
}
void GameData::SetClearCountry(Enums::Country country) {
    _playerStat._clearCountry = country;
}
void GameData::SetClearCountry(int slot) {
    _playerStat._clearCountry = static_cast<Enums::Country>(slot);
}
Enums::Country GameData::GetClearCountry() {
    return _playerStat._clearCountry;
}
int GameData::GetClearCountryIndex() {
    return static_cast<int>(_playerStat._clearCountry);
}

void GameData::SetCountryFoundTier(int slot, int tier) {
    auto& tiers = _playerStat._countryFoundTier;
    if (slot < 0 || static_cast<size_t>(slot) >= tiers.size()) {
        Debug::LogError("SetCountryFoundTier of slot " + std::to_string(slot));
        return;
    }
    tiers[static_cast<size_t>(slot)] = tier;
    if (slot == static_cast<int>(Enums::Country::UK)) tiers[static_cast<size_t>(Enums::Country::UK_2)] = tier;
}
void GameData::SetCountryFoundTier(Enums::Country country, int tier) {
    SetCountryFoundTier(static_cast<int>(country), tier);
}

int GameData::GetCountryFoundTier(int slot) {
    const auto& tiers = _playerStat._countryFoundTier;
    if (slot < 0 || static_cast<size_t>(slot) >= tiers.size()) {
        Debug::LogError("GetCountryFoundTier of slot " + std::to_string(slot));
        return 0;
    }
    return tiers[static_cast<size_t>(slot)];
}
int GameData::GetCountryFoundTier(Enums::Country country) {
    return GetCountryFoundTier(static_cast<int>(country));
}

void GameData::SetSeletedDress(int index) {
    _playerStat._selectedDressIndex = index;
}
int GameData::GetSeletedDress() {
    return _playerStat._selectedDressIndex;
}

// ---- collectibles ----

namespace {

std::vector<int>& FoundList(PlayerStatistics& stat, Enums::CollectionRewardType kind) {
    switch (kind) {
        case Enums::CollectionRewardType::Music:
            return stat._musicFoundList;
        case Enums::CollectionRewardType::Costume:
            return stat._dressFoundList;
        case Enums::CollectionRewardType::Food:
            return stat._foodFoundList;
        case Enums::CollectionRewardType::Art:
            return stat._artFoundList;
        case Enums::CollectionRewardType::Souvenir:
            break;
    }
    return stat._souvenirFoundList;
}

}  // namespace

const std::vector<int>& GameData::GetFoundList(Enums::CollectionRewardType kind) {
    return FoundList(_playerStat, kind);
}

bool GameData::IsFound(Enums::CollectionRewardType kind, int index) {
    const std::vector<int>& list = GetFoundList(kind);
    return index >= 0 && static_cast<std::size_t>(index) < list.size() && list[static_cast<std::size_t>(index)] == 1;
}

void GameData::SetFound(Enums::CollectionRewardType kind, int index) {
    if (index < 0) return;
    std::vector<int>& list = FoundList(_playerStat, kind);
    if (list.size() <= static_cast<std::size_t>(index)) list.resize(static_cast<std::size_t>(index) + 1, 0);
    list[static_cast<std::size_t>(index)] = 1;
}

void GameData::SetAllFound() {
    for (auto kind : {Enums::CollectionRewardType::Music, Enums::CollectionRewardType::Costume,
                      Enums::CollectionRewardType::Food, Enums::CollectionRewardType::Art,
                      Enums::CollectionRewardType::Souvenir}) {
        std::vector<int>& list = FoundList(_playerStat, kind);
        std::fill(list.begin(), list.end(), 1);
    }
}

// ---- items ----

int GameData::GetItemCount(Enums::ItemType type) {
    if (type == Enums::ItemType::Undo) return 1;
    const int* counter = ItemCounter(_playerStat, type);
    return counter ? *counter : 0;
}

void GameData::GetItem(Enums::ItemType type, int count) {
    if (int* counter = ItemCounter(_playerStat, type)) *counter += count;
    SaveData(true);
}

void GameData::UseItem(Enums::ItemType type, int count) {
    if (int* counter = ItemCounter(_playerStat, type)) *counter -= count;
    SaveData(true);
}

// ---- flags, counters and dates ----

void GameData::SetIsTermAgree(bool value) {
    Write(kIsTermAgree, value);
}
bool GameData::GetIsTermAgree() {
    return Read(kIsTermAgree);
}
void GameData::SetLogInType(Enums::LogInType type) {
    Write(kLogInType, static_cast<int>(type));
}
Enums::LogInType GameData::GetLogInType() {
    return static_cast<Enums::LogInType>(Read(kLogInType));
}
void GameData::SetUserId(std::string_view id) {
    Write(kUserId, id);
}
std::string GameData::GetUserId() {
    return Read(kUserId);
}
void GameData::SetIsHaptick(bool value) {
    Write(kIsHaptick, value);
}
bool GameData::GetIsHaptick() {
    return Read(kIsHaptick);
}
void GameData::SetChangeLanguage(bool value) {
    Write(kChangeLanguage, value);
}
bool GameData::GetChangeLanguage() {
    return Read(kChangeLanguage);
}
void GameData::SetIsContinuousPlay(bool value) {
    Write(kIsContinuousPlay, value);
}
bool GameData::GetIsContinuousPlay() {
    return Read(kIsContinuousPlay);
}
void GameData::SetIsClearAction(bool value) {
    Write(kIsClearAction, value);
}
bool GameData::GetIsClearAction() {
    return Read(kIsClearAction);
}
void GameData::SetIsFirstPlay(bool value) {
    Write(kIsFirstPlay, value);
}
bool GameData::GetIsFirstPlay() {
    return Read(kIsFirstPlay);
}
void GameData::SetCutSceneCount(int count) {
    Write(kCutScene, count);
}
int GameData::GetCutSceneCount() {
    return Read(kCutScene);
}
void GameData::SetIsPlayTutorialClear(bool value) {
    Write(kIsPlayTutorialClear, value);
}
bool GameData::GetIsPlayTutorialClear() {
    return Read(kIsPlayTutorialClear);
}
void GameData::SetIsTreasureTutorialClear(bool value) {
    Write(kIsTreasureTutorialClear, value);
}
bool GameData::GetIsTreasureTutorialClear() {
    return Read(kIsTreasureTutorialClear);
}
void GameData::SetIsRatingPopup(bool value) {
    Write(kIsRatingPopup, value);
}
bool GameData::GetIsRatingPopup() {
    return Read(kIsRatingPopup);
}
void GameData::SetPhotoNoti(bool value) {
    Write(kPhotoNoti, value);
}
bool GameData::GetPhotoNoti() {
    return Read(kPhotoNoti);
}

void GameData::SetPhotoDate(Enums::Country country, DateTime date) {
    Preferences::SetString(std::string(kPhotoPrefix) + Enums::CountryName(country), FormatDate(date));
}
std::string GameData::GetPhotoDate(Enums::Country country) {
    return Preferences::GetString(std::string(kPhotoPrefix) + Enums::CountryName(country));
}

void GameData::SetIsTreasure(bool value) {
    Write(kTreasure, value);
}
bool GameData::GetIsTreasure() {
    return Read(kTreasure);
}
void GameData::SetStartDateTime(DateTime date) {
    Preferences::SetString(kStartTime.key, FormatDate(date));
}
GameData::DateTime GameData::GetStartDateTime() {
    return GetDate(kStartTime.key, Now());
}
bool GameData::IsStartDateTime() {
    return Preferences::HasKey(kStartTime.key);
}
void GameData::SetTreasureCountry(int slot) {
    Write(kTreasureCountry, slot);
}
int GameData::GetTreasureCountry() {
    return Read(kTreasureCountry);
}
void GameData::SetTreasureTier(int tier) {
    Write(kTreasureTier, tier);
}
int GameData::GetTreasureTier() {
    return Read(kTreasureTier);
}
void GameData::SetTreasureIsCollection(bool value) {
    Write(kTreasureIsCollection, value);
}
bool GameData::GetTreasureIsCollection() {
    return Read(kTreasureIsCollection);
}
void GameData::SetIsTreasureClear(bool value) {
    Write(kTreasureClear, value);
}
bool GameData::GetIsTreasureClear() {
    return Read(kTreasureClear);
}
void GameData::SetTreasureClearDateTime(DateTime date) {
    Preferences::SetString(kTreasureClearDateTime.key, FormatDate(date));
}
GameData::DateTime GameData::GetTreasureClearDateTime() {
    return GetDate(kTreasureClearDateTime.key, Now());
}
void GameData::SetFreeGiftTime(DateTime date) {
    Preferences::SetString(kFreeGiftTime.key, FormatDate(date));
}
GameData::DateTime GameData::GetFreeGiftTime() {
    return GetDate(kFreeGiftTime.key, Now() - std::chrono::hours(24));
}

void GameData::SetTreasureRewardCollectionType(int kind) {
    Write(kTreasureRewardCollection, kind);
    Delete(kTreasureRewardItemType);
    Delete(kTreasureRewardItemCount);
}

void GameData::SetTreasureRewardItemType(Enums::ItemType type, int count) {
    Write(kTreasureRewardItemType, static_cast<int>(type));
    Write(kTreasureRewardItemCount, count);
    Delete(kTreasureRewardCollection);
}

int GameData::GetTreasureRewardCollection() {
    return Read(kTreasureRewardCollection);
}

RewardItemType GameData::GetTreasureRewardItemType() {
    return RewardItemType(static_cast<Enums::ItemType>(Read(kTreasureRewardItemType)),
                          Read(kTreasureRewardItemCount));
}

// ---- scene hand-over ----

void GameData::SetNextScene(Enums::SceneType scene) {
    _nextScene = scene;
}
Enums::SceneType GameData::GetNextScene() {
    return _nextScene;
}
int GameData::GetNextSceneIndex() {
    return static_cast<int>(_nextScene);
}

// ---- dates ----

std::string GameData::FormatDate(DateTime date) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    // The offset makes the hour repeated at the end of summer time read back to the same second.
    const long offset = local.tm_gmtoff;
    const int minutes = static_cast<int>(std::min(std::labs(offset), 18L * 3600) / 60);
    char zone[32];
    std::snprintf(zone, sizeof zone, " %c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return std::string(text) + zone;
}

bool GameData::ParseDate(std::string_view text, DateTime& out) {
    // "yyyy-MM-dd HH:mm:ss", then " +hh:mm" as written now; older texts have no offset and are
    // read as local time.
    if (text.size() != 19 && text.size() != 26) return false;
    static constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd sdd:dd";
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : kShape[i] == 's' ? text[i] != '+' && text[i] != '-' : text[i] != kShape[i])
            return false;
    }
    auto number = [&](size_t at, size_t length) {
        int value = 0;
        for (size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    std::tm local{};
    local.tm_year = number(0, 4) - 1900;
    local.tm_mon = number(5, 2) - 1;
    local.tm_mday = number(8, 2);
    local.tm_hour = number(11, 2);
    local.tm_min = number(14, 2);
    local.tm_sec = number(17, 2);
    local.tm_isdst = -1;
    if (local.tm_mon < 0 || local.tm_mon > 11 || local.tm_mday < 1 || local.tm_mday > 31 ||
        local.tm_hour > 23 || local.tm_min > 59 || local.tm_sec > 59) {
        return false;
    }
    const std::tm asked = local;
    std::time_t seconds;
    if (text.size() == 26) {
        const int hours = number(21, 2), minutes = number(24, 2);
        if (hours > 18 || minutes > 59) return false;
        const long offset = (hours * 60L + minutes) * 60L * (text[20] == '-' ? -1 : 1);
        seconds = timegm(&local);
        if (seconds == static_cast<std::time_t>(-1)) return false;
        seconds -= offset;
    } else {
        seconds = std::mktime(&local);
        if (seconds == static_cast<std::time_t>(-1)) return false;
    }
    // mktime and timegm roll 31 February over into March; such a text is no date.
    if (local.tm_mday != asked.tm_mday || local.tm_mon != asked.tm_mon) return false;
    out = std::chrono::system_clock::from_time_t(seconds);
    return true;
}

int GameData::AddTreasureHuntOpenedListener(std::function<void()> opened) {
    const int id = _nextHuntListener++;
    _huntListeners.push_back({id, std::move(opened)});
    return id;
}

void GameData::RemoveTreasureHuntOpenedListener(int id) {
    std::erase_if(_huntListeners, [id](const HuntListener& l) { return l.id == id; });
}
