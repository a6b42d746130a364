#include "world/WorldSceneFixture.h"

#include "data/Constants.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "treasure/TreasureManager.h"
#include "treasure/TreasureTutorialUIController.h"
#include "world/WorldMainUIController.h"
#include "world/WorldManager.h"

void WorldSceneFixture::SetUp() {
    TreasureManager::SetClock(&clock);
}

std::optional<Enums::TreasureTutorialType> WorldSceneFixture::TutorialPhase() const {
    auto* tutorial = TreasureTutorialUIController::_instance.Get();
    if (!tutorial || !tutorial->IsShown()) return std::nullopt;
    return tutorial->GetPhase();
}

void WorldSceneFixture::TearDown() {
    TreasureManager::SetClock(nullptr);
}

void WorldSceneFixture::Progress(int clear, bool clearAction) {
    GameData::SetClearCountry(clear);
    GameData::SetIsClearAction(clearAction);
    GameData::SetIsFirstPlay(true);
    GameData::SetIsPlayTutorialClear(true);
    GameData::SetCutSceneCount(clear >= 2 ? 4 : 1);
    GameData::SetIsTreasureTutorialClear(clear >= 2);
    GameData::SetIsContinuousPlay(false);
    GameData::ClearPrevData();
    GameData::SaveData(false);
}

void WorldSceneFixture::RestartTreasure() {
    if (TreasureManager::_instance) {
        Node::Destroy(TreasureManager::_instance->node());
        game.Step();
    }
    TreasureManager::GetSharedInstance();
}

void WorldSceneFixture::OpenWithLiveTreasure() {
    Open([&] {
        Progress(3);
        GameData::SetIsTreasure(true);
        GameData::SetStartDateTime(clock.Now());
        GameData::SetTreasureCountry(2);
        GameData::SetTreasureTier(9);
        GameData::SetTreasureIsCollection(false);
        GameData::SetTreasureRewardItemType(Enums::ItemType::TierUp, 2);
        GameData::SetIsTreasureClear(false);
        RestartTreasure();
    });
}

void WorldSceneFixture::Open(const std::function<void()>& profile) {
    if (profile) profile();
    SceneManager::LoadScene("WorldScene");
    game.Step();  // built at the end of this frame
    game.Step();  // started
    openedAt = Time::time();
    ASSERT_NE(WorldManager::_instance.Get(), nullptr);
    ASSERT_NE(WorldMainUIController::_instance.Get(), nullptr);
}

WorldManager& WorldSceneFixture::world() const { return *WorldManager::_instance.Get(); }
WorldMainUIController& WorldSceneFixture::screen() const { return *WorldMainUIController::_instance.Get(); }

std::string WorldSceneFixture::TextAt(std::string_view path) const {
    Node* node = game.Find(path);
    auto* text = node ? node->GetComponent<Text>() : nullptr;
    return text ? text->text : std::string();
}

bool WorldSceneFixture::Shown(std::string_view path) const {
    Node* node = game.Find(path);
    return node && node->activeInHierarchy();
}

std::string WorldSceneFixture::Localized(std::string_view id) const {
    return LocalizationManager::GetSharedInstance().GetLocalizedString(id).value_or("?");
}
