#include "treasure/TreasureManager.h"

#include <algorithm>
#include <cstdlib>

#include "data/Constants.h"
#include "data/GameData.h"
#include "data/Utility.h"
#include "localization/LocalizationManager.h"
#include "platform/Debug.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace {

WallClock* _clock = nullptr;

// A found flag of a collection list; an entry the list does not hold counts as found, so a short
// record never offers a collectible it could not store.
bool IsFound(const std::vector<int>& list, int index) {
    return index < 0 || index >= static_cast<int>(list.size()) || list[static_cast<size_t>(index)] != 0;
}

// The components of a span as a calendar clock shows them: whole seconds, hours below a day.
struct SpanParts {
    long long hours, minutes, seconds;
};
SpanParts Parts(WallClock::DateTime::duration span) {
    const long long total = std::llabs(std::chrono::duration_cast<std::chrono::seconds>(span).count());
    return {(total / 3600) % 24, (total / 60) % 60, total % 60};
}

struct NoticeListener {
    int id;
    TreasureManager::Notice screen;
    std::function<void()> refresh;
};
std::vector<NoticeListener> _noticeListeners;
int _nextNoticeId = 1;

}  // namespace

int TreasureManager::AddNoticeListener(Notice screen, std::function<void()> refresh) {
    const int id = _nextNoticeId++;
    _noticeListeners.push_back({id, screen, std::move(refresh)});
    return id;
}

void TreasureManager::RemoveNoticeListener(int id) {
    std::erase_if(_noticeListeners, [id](const NoticeListener& l) { return l.id == id; });
}

bool TreasureManager::Listens(Notice screen) {
    return std::any_of(_noticeListeners.begin(), _noticeListeners.end(),
                       [screen](const NoticeListener& l) { return l.screen == screen; });
}

void TreasureManager::Notify(Notice screen) {
    // A copy: a refresh may add or remove listeners.
    const std::vector<NoticeListener> listeners = _noticeListeners;
    for (const NoticeListener& l : listeners) {
        if (l.screen == screen && l.refresh) l.refresh();
    }
}

TreasureManager& TreasureManager::GetSharedInstance() {
    if (!_instance.Get()) {
        Node& node = Node::Create("TreasureManager");
        Node::DontDestroyOnLoad(node);
        node.AddComponent<TreasureManager>();
    }
    return *_instance.Get();
}

void TreasureManager::SetClock(WallClock* clock) { _clock = clock; }

TreasureManager::DateTime TreasureManager::Now() { return (_clock ? *_clock : WallClock::System()).Now(); }

void TreasureManager::Awake() {
    _overwriteListener = GameData::AddTreasureHuntOpenedListener([] {
        if (_instance) _instance->InitTreasureManager();
    });
    Restore();
}

void TreasureManager::OnDestroy() {
    GameData::RemoveTreasureHuntOpenedListener(_overwriteListener);
}

void TreasureManager::Restore() {
    if (GameData::GetIsTreasure() && GameData::IsStartDateTime()) {
        isTreasure = true;
        startDateTime = GameData::GetStartDateTime();
        endDateTime = startDateTime + kLifeTime;
        countryIndex = std::clamp(GameData::GetTreasureCountry(), 0, Constants::COUNTRY_COUNT - 1);
        tierIndex = GameData::GetTreasureTier();
        isCollection = GameData::GetTreasureIsCollection();
        if (isCollection) {
            rewardCollectionType = GameData::GetTreasureRewardCollection();
        } else {
            const RewardItemType reward = GameData::GetTreasureRewardItemType();
            rewardItem = reward.GetItemType();
            rewardItemCount = reward.GetItemCount();
        }
        isClear = GameData::GetIsTreasureClear();
        clearDelayDateTime = GameData::GetTreasureClearDateTime();
    } else if (GameData::GetIsTreasure() || GameData::GetIsTreasureTutorialClear()) {
        InitTreasureManager();
    }
}

void TreasureManager::InitTreasureManager() {
    Debug::Log("TreasureManager InitTreasureManager");
    isTreasure = true;
    GameData::SetIsTreasure(true);
    startDateTime = Now();
    GameData::SetStartDateTime(startDateTime);
    endDateTime = startDateTime + kLifeTime;
    ChooseAndStoreTreasure();
    isClear = false;
    GameData::SetIsTreasureClear(false);
    Notify(Notice::WorldMap);
}

void TreasureManager::TutorialInitTreasureManager() {
    isTreasure = true;
    GameData::SetIsTreasure(true);
    startDateTime = Now();
    GameData::SetStartDateTime(startDateTime);
    endDateTime = startDateTime + kLifeTime;
    countryIndex = static_cast<int>(Enums::Country::UK);
    tierIndex = 5;
    isCollection = true;
    rewardCollectionType = static_cast<int>(Enums::CollectionRewardType::Costume) + 1;
    GameData::SetTreasureCountry(countryIndex);
    GameData::SetTreasureTier(tierIndex);
    GameData::SetTreasureIsCollection(true);
    GameData::SetTreasureRewardCollectionType(rewardCollectionType);
    isClear = false;
    GameData::SetIsTreasureClear(false);
}

std::vector<int> TreasureManager::MissingCollectionKinds(int slot, const PlayerStatistics& progress) {
    std::vector<int> kinds;
    // The return to the UK shares the UK's collectibles and brings no dress of its own.
    const bool isReturn = slot == static_cast<int>(Enums::Country::UK_2);
    const int c = isReturn ? 0 : slot;
    if (!IsFound(progress._musicFoundList, c)) kinds.push_back(1);
    if (!isReturn && !IsFound(progress._dressFoundList, c + 1)) kinds.push_back(2);
    if (!IsFound(progress._foodFoundList, c)) kinds.push_back(3);
    if (!IsFound(progress._artFoundList, c)) kinds.push_back(4);
    if (!IsFound(progress._souvenirFoundList, c)) kinds.push_back(5);
    return kinds;
}

TreasureManager::Choice TreasureManager::ChooseTreasure(int clear, const PlayerStatistics& progress) {
    Choice choice;
    const int n = clear < Constants::COUNTRY_COUNT - 1 ? clear + 1 : Constants::COUNTRY_COUNT;
    // With nothing cleared the range is empty and the draw gives France.
    choice.countryIndex = std::clamp(Random::Range(1, n), 1, Constants::COUNTRY_COUNT - 1);
    const int landmark = Constants::GetCountryLandmarkTier(choice.countryIndex);
    choice.tierIndex = Random::Range(8, std::min(13, landmark + 1));
    Debug::Log("Choose country : " + std::to_string(choice.countryIndex) +
               " Tier : " + std::to_string(choice.tierIndex));

    if (Random::Range(0, 100) < Constants::CollectionTierArray[choice.tierIndex - 8]) {
        const std::vector<int> kinds = MissingCollectionKinds(choice.countryIndex, progress);
        if (!kinds.empty()) {
            choice.isCollection = true;
            choice.rewardCollectionType =
                kinds[static_cast<size_t>(Random::Range(0, static_cast<int>(kinds.size())))];
        }
    }
    if (!choice.isCollection) {
        if (Constants::RewardList.empty()) {
            Debug::LogWarning("TreasureManager: the reward list was empty, filled now");
            Constants::InitConstant();
        }
        const RewardItemType& reward = Constants::RewardList[static_cast<size_t>(
            Random::Range(0, static_cast<int>(Constants::RewardList.size())))];
        choice.rewardItem = reward.GetItemType();
        choice.rewardItemCount = reward.GetItemCount();
    }
    Debug::Log(std::string("isCollection : ") + (choice.isCollection ? "True" : "False"));
    return choice;
}

void TreasureManager::ChooseAndStoreTreasure() {
    const Choice choice = ChooseTreasure(GameData::GetClearCountryIndex(), GameData::GetPlayerStatistics());
    countryIndex = choice.countryIndex;
    tierIndex = choice.tierIndex;
    isCollection = choice.isCollection;
    rewardCollectionType = choice.rewardCollectionType;
    rewardItem = choice.rewardItem;
    rewardItemCount = choice.rewardItemCount;
    GameData::SetTreasureCountry(countryIndex);
    GameData::SetTreasureTier(tierIndex);
    GameData::SetTreasureIsCollection(isCollection);
    GameData::SetIsTreasureClear(false);
    if (isCollection) {
        GameData::SetTreasureRewardCollectionType(rewardCollectionType);
    } else {
        GameData::SetTreasureRewardItemType(rewardItem, rewardItemCount);
    }
}

void TreasureManager::MarkCleared() {
    isClear = true;
    clearDelayDateTime = Now() + kClearDelay;
    GameData::SetIsTreasureClear(true);
    GameData::SetTreasureClearDateTime(clearDelayDateTime);
}

void TreasureManager::ClearTreasure() {
    MarkCleared();
    Notify(Notice::PlayScreen);
    GameData::SaveData(false);
}

void TreasureManager::ResetTreasure() {
    MarkCleared();
    if (Listens(Notice::WorldMap)) {
        Notify(Notice::WorldMap);
    } else {
        Notify(Notice::PlayScreen);
    }
    GameData::SaveData(false);
}

bool TreasureManager::GetIsTreasure() const { return isTreasure && GameData::GetIsTreasure(); }

void TreasureManager::Update() {
    if (!isTreasure) return;
    if (tick < 1.0f) {
        tick += Time::deltaTime();
        return;
    }
    tick = 0;
    if (!GameData::GetIsTreasure()) return;  // switched off by the treasure tutorial
    const DateTime now = Now();
    if (isClear) {
        // A new treasure waits for the world screen; it is never hidden under a running board.
        if (now > clearDelayDateTime && Listens(Notice::WorldMap)) InitTreasureManager();
    } else if (now > endDateTime) {
        ResetTreasure();
    }
}

std::string TreasureManager::GetLeftTimeText() const {
    const SpanParts left = Parts(Now() - endDateTime);
    return Utility::GetLeadingZerosNumber(static_cast<int>(left.hours * 60 + left.minutes)) + ":" +
           Utility::GetLeadingZerosNumber(static_cast<int>(left.seconds));
}

void TreasureManager::GetLeftTime(Text* label) const {
    if (!label) return;
    label->text = GetLeftTimeText();
    if (LocalizationManager::HasInstance()) label->font = LocalizationManager::GetSharedInstance().GetCurrentFont();
}

int TreasureManager::GetDelayedTime() const {
    const SpanParts since = Parts(Now() - startDateTime);
    return static_cast<int>(since.minutes * 60 + since.seconds);
}
