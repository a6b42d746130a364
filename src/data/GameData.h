#pragma once
// The one place the player's progress lives: the progress record (PlayerStatistics) and the undo
// record (PrevData), each kept as Base64 of its MS-NRBF blob under "GameData" / "PrevData" in the
// Preferences, and one getter/setter pair for every other persistent flag, counter and date.
// All operations are static and run on the game thread; the records live from the first load (or
// reset) until the process ends. Record setters change memory only; the callers save. Flag, counter
// and date setters write their key at once.
//
// A stored or restored blob that cannot be read never costs the player anything: its text is kept
// under a key of its own ("GameData.corrupt", ...) before anything can overwrite it, the failure is
// logged, and the game goes on with a fresh record (a bad restore keeps the current one).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/PlayerStatistics.h"
#include "data/PrevData.h"
#include "data/RewardItemType.h"
#include "platform/Routine.h"

class GameData {
  public:
    using DateTime = std::chrono::system_clock::time_point;

    // Preference keys of the records.
    static constexpr const char* kGameDataKey = "GameData";
    static constexpr const char* kPrevDataKey = "PrevData";

    // Hosts the backup's web requests; it holds no state of its own.
    static GameData& GetSharedInstance();

    // The progress record as it stands, for encoding, checks and tests; it changes only through
    // the operations below.
    static const PlayerStatistics& GetPlayerStatistics();
    // The undo record as it stands.
    static const PrevData& GetPrevDataRecord();

    // True once LoadData, ResetData or OverwriteData has put a record in memory.
    static bool IsDataLoaded();
    // Forgets both records and the scene hand-over, as the end of the process does, so the next
    // start-up loads the stored progress again. The preferences are left as they are.
    static void UnloadData();

    static void LoadData();
    static void SaveData(bool isCloud);
    static void ResetData();
    // Restores a downloaded record (already Base64-decoded). False, with the current progress kept,
    // when the bytes hold no readable PlayerStatistics.
    static bool OverwriteData(std::span<const std::uint8_t> bytes);
    // Called when OverwriteData's record opens the treasure hunt (its first costume is found);
    // the treasure manager listens and hides a treasure.
    static int AddTreasureHuntOpenedListener(std::function<void()> opened);
    static void RemoveTreasureHuntOpenedListener(int id);

    // The first member that LoadData would find out of range and reset ("_selectedCountry -1 is
    // out of range; ..."), empty when none.
    static std::string RangeProblem(const PlayerStatistics& record);

    static std::vector<std::uint8_t> ObjectToByteArray(const PlayerStatistics& record);
    static std::vector<std::uint8_t> ObjectToByteArray(const PrevData& record);
    static bool ByteArrayToObject(std::span<const std::uint8_t> bytes, PlayerStatistics& out,
                                  std::string& error);
    static bool ByteArrayToObject(std::span<const std::uint8_t> bytes, PrevData& out, std::string& error);
    // The Base64 text of a record, as stored, and back.
    static std::string EncodeRecord(const PlayerStatistics& record);
    static std::string EncodeRecord(const PrevData& record);
    static bool DecodeRecord(std::string_view text, PlayerStatistics& out, std::string& error);
    static bool DecodeRecord(std::string_view text, PrevData& out, std::string& error);

    // Undo snapshots. None of these stores anything; the caller calls SavePrevData.
    static void LoadPrevData();
    static void SavePrevData();
    static void AddPrevData(const std::vector<int>& snapshot);
    // As AddPrevData, into the storage of a snapshot removed before, so a turn's snapshot does not
    // ask the heap once the list has held its usual count.
    static void AddPrevData(std::span<const int> snapshot);
    // As AddPrevData followed by one RemovePrevFirstData when more than `keep` are held: a full list
    // turns over, its oldest snapshot's storage overwritten with the new one.
    static void AddPrevData(std::span<const int> snapshot, std::size_t keep);
    static int GetPrevDataCount();
    static const std::vector<int>& GetPrevLastData();
    static const std::vector<int>& GetPrevUndoData();
    static void RemovePrevFirstData();
    static void RemovePrevLastData();
    static void ClearPrevData();

    // Progress.
    static void SetSelectedCountry(Enums::Country country);
    static void SetSelectedCountry(int slot);
    static Enums::Country GetSelectedCountry();
    static int GetSelectedCountryIndex();
    static void SetClearCountry(Enums::Country country);
    static void SetClearCountry(int slot);
    static Enums::Country GetClearCountry();
    static int GetClearCountryIndex();
    // Setting the UK's tier also sets the return to the UK (slot 7).
    static void SetCountryFoundTier(int slot, int tier);
    static void SetCountryFoundTier(Enums::Country country, int tier);
    static int GetCountryFoundTier(int slot);
    static int GetCountryFoundTier(Enums::Country country);
    static void SetSeletedDress(int index);
    static int GetSeletedDress();

    // Collectibles found, by kind: 0 or 1 per entry, indexed as the kind's list (music and the
    // food, art and souvenir lists by country slot, UK_2 using entry 0; costumes by dress index).
    // Setters change memory only; the callers save.
    static const std::vector<int>& GetFoundList(Enums::CollectionRewardType kind);
    static bool IsFound(Enums::CollectionRewardType kind, int index);
    // Marks one entry found; a list too short for it (an older record) grows with zeros first.
    static void SetFound(Enums::CollectionRewardType kind, int index);
    // Every entry of every kind found.
    static void SetAllFound();

    // Items. GetItem and UseItem save with the backup.
    static int GetItemCount(Enums::ItemType type);
    static void GetItem(Enums::ItemType type, int count);
    static void UseItem(Enums::ItemType type, int count);

    // Flags, counters and dates.
    static void SetIsTermAgree(bool value);
    static bool GetIsTermAgree();
    static void SetLogInType(Enums::LogInType type);
    static Enums::LogInType GetLogInType();
    static void SetUserId(std::string_view id);
    static std::string GetUserId();
    static void SetIsHaptick(bool value);
    static bool GetIsHaptick();
    static void SetChangeLanguage(bool value);
    static bool GetChangeLanguage();
    static void SetIsContinuousPlay(bool value);
    static bool GetIsContinuousPlay();
    static void SetIsClearAction(bool value);
    static bool GetIsClearAction();
    static void SetIsFirstPlay(bool value);
    static bool GetIsFirstPlay();
    static void SetCutSceneCount(int count);
    static int GetCutSceneCount();
    static void SetIsPlayTutorialClear(bool value);
    static bool GetIsPlayTutorialClear();
    static void SetIsTreasureTutorialClear(bool value);
    static bool GetIsTreasureTutorialClear();
    static void SetIsRatingPopup(bool value);
    static bool GetIsRatingPopup();
    static void SetPhotoNoti(bool value);
    static bool GetPhotoNoti();
    static void SetPhotoDate(Enums::Country country, DateTime date);
    // The stored text ("yyyy-MM-dd HH:mm:ss +hh:mm"), empty when none; its first 10 characters are the date.
    static std::string GetPhotoDate(Enums::Country country);
    static void SetIsTreasure(bool value);
    static bool GetIsTreasure();
    static void SetStartDateTime(DateTime date);
    static DateTime GetStartDateTime();
    static bool IsStartDateTime();
    static void SetTreasureCountry(int slot);
    static int GetTreasureCountry();
    static void SetTreasureTier(int tier);
    static int GetTreasureTier();
    static void SetTreasureIsCollection(bool value);
    static bool GetTreasureIsCollection();
    static void SetIsTreasureClear(bool value);
    static bool GetIsTreasureClear();
    static void SetTreasureClearDateTime(DateTime date);
    static DateTime GetTreasureClearDateTime();
    static void SetFreeGiftTime(DateTime date);
    static DateTime GetFreeGiftTime();

    // The treasure's reward is a collectible kind (1 to 5) or items, never both.
    static void SetTreasureRewardCollectionType(int kind);
    static void SetTreasureRewardItemType(Enums::ItemType type, int count);
    static int GetTreasureRewardCollection();
    static RewardItemType GetTreasureRewardItemType();

    // Scene hand-over to the loading scene; not persisted.
    static void SetNextScene(Enums::SceneType scene);
    static Enums::SceneType GetNextScene();
    static int GetNextSceneIndex();

    // ---- backup on the server ----
    using Callback = std::function<void()>;
    using BytesCallback = std::function<void(std::vector<std::uint8_t> bytes)>;
    // Called with true when the server holds no record, false when the request failed.
    using FetchFailure = std::function<void(bool noRecord)>;
    // A request that has neither answered nor failed after this much game time is cancelled and
    // reports failure.
    static constexpr double kRequestTimeoutSeconds = 5.0;

    // The store request: the record's Base64 text under the account name.
    static void PostGameData(std::string_view url, std::string_view appKey, std::string_view userName,
                             std::string_view data, Callback success = {}, Callback failure = {});
    static Routine AsyncProtocol(std::string url, std::string body, Callback success, Callback failure);
    // The fetch request for the account signed in now; success gets the record's bytes, already
    // checked to read as a progress record.
    static void LoadGameDataFromServer(std::string_view url, std::string_view appKey, BytesCallback success,
                                       FetchFailure failure);
    static Routine LoadAsyncProtocol(std::string url, std::string body, BytesCallback success,
                                     FetchFailure failure);

    // The request's address: the base, "?dnl=" and the seconds (0 to 59) of the local time.
    static std::string GameDataUrl(std::string_view base, int seconds);
    static std::string GameDataUrl(std::string_view base);
    // The two bodies, compact JSON with the members in the server's order.
    static std::string StoreBody(std::string_view appKey, std::string_view userName, std::string_view data);
    static std::string FetchBody(std::string_view appKey, std::string_view userName);
    // The account a store goes to (the signed-in account's ID, else the stored "UserId"), or empty
    // when nothing is to be stored; and the one a fetch asks for.
    static std::string StoreAccountName();
    static std::string FetchAccountName();
    // Requests still waiting for their answer.
    static int PendingRequestCount();
    // A store is out or waits for its retry; a save meanwhile only replaces the record it sends.
    static bool IsBackupStoring();
    // A failed store is sent again after this back-off (doubling up to the longest), with the
    // newest record saved by then.
    static constexpr double kStoreRetryFirstSeconds = 2.0;
    static constexpr double kStoreRetryLongestSeconds = 60.0;
    // How much of a fetch answer the log quotes.
    static constexpr std::size_t kLoggedAnswerCharacters = 64;

    // Dates as stored: local time with its UTC offset, "yyyy-MM-dd HH:mm:ss +hh:mm". Parsing also
    // takes the older text without the offset (read as local time) and rejects any other text.
    static std::string FormatDate(DateTime date);
    static bool ParseDate(std::string_view text, DateTime& out);

  private:
    static PlayerStatistics _playerStat;
    static PrevData _prevData;

    // Hands the stored text to the store queue when the signed-in session may store it.
    static void BackupGameData(const std::string& data);
    // Sends the waiting record, one request at a time, until none waits.
    static Routine StoreQueue();
};
