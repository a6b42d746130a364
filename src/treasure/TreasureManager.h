#pragma once
// The one treasure of the hunt: which country and tier hide it, what it holds, when it was hidden
// and when it runs out (30 minutes later), and the 5-minute pause after it is claimed or lost
// before the next one is hidden on the world screen. Every change is mirrored into the stored
// progress at once, so the hunt survives restarts; the two times are wall-clock times, read from
// an injectable WallClock. One instance for the whole run, on a node "TreasureManager" kept across
// scene loads.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/PlayerStatistics.h"
#include "platform/Behaviour.h"
#include "platform/SceneInstance.h"
#include "treasure/WallClock.h"

class Text;

class TreasureManager : public RegisteredInstance<TreasureManager> {
public:
    using DateTime = WallClock::DateTime;

    // What a new treasure is: where it hides and what it holds.
    struct Choice {
        int countryIndex = 1;
        int tierIndex = 8;
        bool isCollection = false;
        int rewardCollectionType = 0;
        Enums::ItemType rewardItem = Enums::ItemType::StartBoost;
        int rewardItemCount = 1;
    };
    // Draws a treasure for a player who cleared up to slot `clear`, from the game's random
    // generator and the collectibles already found in `progress`.
    static Choice ChooseTreasure(int clear, const PlayerStatistics& progress);
    // The collectible kinds (1 to 5) still missing in a country, in kind order.
    static std::vector<int> MissingCollectionKinds(int slot, const PlayerStatistics& progress);
    static constexpr std::chrono::minutes kLifeTime{30};
    static constexpr std::chrono::minutes kClearDelay{5};

    // The screens that show the treasure listen to it while they live. The world map's notice is
    // refreshed as a treasure is hidden or runs out, and a new treasure is hidden only while the
    // world map listens; the play screen's notice goes as the treasure is claimed, or runs out
    // with no world map open.
    enum class Notice { WorldMap, PlayScreen };
    static int AddNoticeListener(Notice screen, std::function<void()> refresh);
    static void RemoveNoticeListener(int id);

    static TreasureManager& GetSharedInstance();
    static bool HasInstance() { return _instance.Get() != nullptr; }
    // The clock every treasure time is read from; null puts the system clock back.
    static void SetClock(WallClock* clock);
    static DateTime Now();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Hides a new treasure now.
    void InitTreasureManager();
    // Hides the treasure tutorial's fixed treasure: the UK's costume at tier 5.
    void TutorialInitTreasureManager();
    // The current treasure was claimed (a right answer, or its items taken).
    void ClearTreasure();
    // The current treasure ran out.
    void ResetTreasure();

    // The time left ("29:59") into the label, in the language's font: for the world screen and
    // for the play screen.
    void GetLeftTime(Text* label) const;
    void GetLeftTimeInGame(Text* label) const { GetLeftTime(label); }
    std::string GetLeftTimeText() const;
    // Minutes × 60 + seconds since the treasure was hidden (hours are not counted).
    int GetDelayedTime() const;

    // The treasure tutorial switches the hunt off through the stored flag; that counts at once.
    bool GetIsTreasure() const;
    bool GetIsClear() const { return isClear; }
    bool GetIsCollection() const { return isCollection; }
    // Hunted and neither claimed nor run out.
    bool IsLive() const { return GetIsTreasure() && !isClear; }
    int GetSelectedCountry() const { return countryIndex; }
    int GetSelectedTier() const { return tierIndex; }
    int GetRewardCollectionType() const { return rewardCollectionType; }
    Enums::ItemType GetRewardItem() const { return rewardItem; }
    int GetRewardItemCount() const { return rewardItemCount; }
    DateTime GetStartDateTime() const { return startDateTime; }
    DateTime GetEndDateTime() const { return endDateTime; }
    DateTime GetClearDelayDateTime() const { return clearDelayDateTime; }


private:
    void Restore();
    static bool Listens(Notice screen);
    static void Notify(Notice screen);
    void ChooseAndStoreTreasure();
    void MarkCleared();

    bool isTreasure = false;
    float tick = 0;
    DateTime startDateTime{};
    DateTime endDateTime{};
    bool isClear = false;
    DateTime clearDelayDateTime{};
    int countryIndex = 0;
    int tierIndex = 0;
    bool isCollection = false;
    Enums::ItemType rewardItem = Enums::ItemType::Undo;
    int rewardItemCount = 0;
    int rewardCollectionType = 0;
    int _overwriteListener = 0;
};
