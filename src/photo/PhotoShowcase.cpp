#include "photo/PhotoShowcase.h"

#include "board/PlayBoardController.h"
#include "board/PlaySceneManager.h"
#include "board/PlaySceneUIController.h"
#include "board/ResultUIController.h"
#include "data/Enums.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/Debug.h"
#include "platform/SceneManager.h"

namespace {

Enums::Country CountryOf(const std::string& which) {
    const auto colon = which.find(':');
    if (colon == std::string::npos) return Enums::Country::France;
    const std::string name = which.substr(colon + 1);
    for (int i = 0; i < 8; ++i)
        if (name == Enums::CountryName(static_cast<Enums::Country>(i))) return static_cast<Enums::Country>(i);
    Debug::LogWarning("photo showcase: no country " + name + ", showing France");
    return Enums::Country::France;
}

}  // namespace

void PhotoShowcase::Start() {
    Node::DontDestroyOnLoad(node());
    StartRoutine(Play(), "Play");
}

Routine PhotoShowcase::Play() {
    // The title's start-up loads the progress and the texts first.
    co_await Until([] { return GameData::IsDataLoaded() && LocalizationManager::HasInstance(); });
    const Enums::Country country = CountryOf(which);
    GameData::SetIsPlayTutorialClear(true);
    GameData::SetIsTreasureTutorialClear(true);
    GameData::SetCutSceneCount(4);
    GameData::SetIsFirstPlay(true);
    GameData::SetSelectedCountry(country);
    if (GameData::GetClearCountryIndex() < static_cast<int>(country))
        GameData::SetClearCountry(static_cast<Enums::Country>(static_cast<int>(country) - 1));
    GameData::SetCountryFoundTier(country, 7);
    GameData::SetIsContinuousPlay(true);
    // A board worth a photo: the buildings of a long game, the highest found at the back.
    GameData::ClearPrevData();
    if (which != "photo-world") GameData::AddPrevData({7, 6, 3, 1, 6, 5, 2, 0, 4, 3, 1, 0, 2, 1, 0, 1});
    GameData::SaveData(false);
    if (which == "photo-world") {
        SceneManager::LoadScene("WorldScene");
        co_return;
    }
    SceneManager::LoadScene("InGameScene");
    co_await Until([] {
        auto* session = PlaySceneManager::_instance.Get();
        auto* board = PlayBoardController::_instance.Get();
        return session && session->IsInputEnable() && board && !board->GetLendBlockList().empty();
    });
    // As the end of a game shows it: the play screen's controls away, the result up.
    if (auto* screen = PlaySceneUIController::_instance.Get()) screen->SetOnOffMainUI(false);
    if (auto* result = ResultUIController::_instance.Get()) result->SetOnUI(1);
}
