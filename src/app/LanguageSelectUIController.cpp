#include "app/LanguageSelectUIController.h"

#include "ui/SystemLoadingUIController.h"

#include <string>

#include "audio/AudioManager.h"
#include "data/Constants.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/Debug.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kMarkerX = 120.0f;

}  // namespace

void LanguageSelectUIController::Start() {
    for (size_t i = 0; i < _languageButton.size(); ++i) {
        if (Button* button = _languageButton[i].Get()) {
            int index = static_cast<int>(i);
            button->AddListener([this, index] { SelectLanguage(index); });
        }
    }
}

void LanguageSelectUIController::SetOnUI() {
    Debug::Log("LanguageSelectUIController SetOnUI");
    node().SetActive(true);
    auto& localization = LocalizationManager::GetSharedInstance();
    int index = localization.LanguageToLocalIndex(localization.GetCurrentSystemLanguage());
    std::string languageName = localization.GetLocalizedString(Constants::LANGUAGE_INDEX[index]).value_or("");
    std::string title = localization.GetLocalizedString("Language_Title_Kor").value_or("");
    localization.SetUIText(LocalizationManager::ReplaceAll(title, "*", languageName), _languageText.Get(),
                           false);
    ShowSelection(index);
}

void LanguageSelectUIController::SelectLanguage(int index) {
    AudioManager::GetSharedInstance().PlaySimpleSound("Sounds/New_Sound/UI_BUTTON_TOUCH");
    ShowSelection(index);
    auto& localization = LocalizationManager::GetSharedInstance();
    localization.LoadScript(localization.IndexToSystemLanguage(index));
    ShowSystemLoading();
    std::string scene = SceneManager::GetActiveSceneName();
    if (scene == "InGameScene") {
        // The reloaded play screen rebuilds this board from the snapshot and clears the flag.
        SaveCurrentBlockState();
        GameData::SavePrevData();
        GameData::SetChangeLanguage(true);
    }
    SceneManager::LoadSceneAsync(scene);
}

void LanguageSelectUIController::ShowSelection(int index) {
    if (index < 0 || index >= static_cast<int>(_languageButton.size())) return;
    for (size_t i = 0; i < _languageButton.size(); ++i) {
        Button* button = _languageButton[i].Get();
        if (!button) continue;
        bool current = static_cast<int>(i) == index;
        if (Node* face = button->node().Find("Image")) {
            if (auto* image = face->GetComponent<Image>())
                image->color = Color(1, 1, 1, current ? 0.4f : 1.0f);
        }
        if (Node* name = button->node().Find("Text")) {
            if (auto* text = name->GetComponent<Text>()) text->color = Color(0, 0, 0, current ? 0.6f : 1.0f);
        }
    }
    Button* chosen = _languageButton[static_cast<size_t>(index)].Get();
    auto* buttonRect = chosen ? chosen->node().GetComponent<RectTransform>() : nullptr;
    if (RectTransform* marker = _selectedImage.Get(); marker && buttonRect) {
        marker->anchoredPosition = {kMarkerX, buttonRect->anchoredPosition.y};
        Vector3 local = marker->transform().localPosition();
        marker->transform().SetLocalPosition({local.x, local.y, buttonRect->transform().localPosition().z});
    }
}

void LanguageSelectUIController::ShowSystemLoading() {
    if (SystemLoadingUIController::_instance) SystemLoadingUIController::_instance->SetOnUI();
}

void LanguageSelectUIController::SaveCurrentBlockState() {
    if (_keepRunningBoard) _keepRunningBoard();
}
