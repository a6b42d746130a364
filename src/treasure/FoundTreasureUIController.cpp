#include "treasure/FoundTreasureUIController.h"

#include "audio/AudioManager.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "treasure/QuizUIController.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/BlurController.h"

namespace {

using Callback = AndroidBackButtonManager::VoidCallback;

}  // namespace

void FoundTreasureUIController::Start() {
    if (_quizButton) {
        _quizButton->AddListener([this] {
            AudioManager::GetSharedInstance().PlaySimpleSound("Sounds/New_Sound/UI_BUTTON_TOUCH");
            CloseUI();
        });
    }
    CloseOnStart();
}

void FoundTreasureUIController::SetOnUI(bool isQuiz) {
    SetOnPanel(true);
    _isOpen = true;
    _isQuiz = isQuiz;
    TreasureScreenLinks::Call(_links.setOnOffMainUI, false);
    if (_blur) _blur->BlurOnOff(true);
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &FoundTreasureUIController::CloseUI));
    Services::Haptics().Impact(HapticImpact::Heavy);
}

void FoundTreasureUIController::CloseUI() {
    if (!_isOpen) return;
    _isOpen = false;
    ClosePanel();
    if (auto* quiz = QuizUIController::_instance.Get()) quiz->SetOnUI(_isQuiz);
    AudioManager::GetSharedInstance().PlaySimpleSound("Sounds/New_Sound/UI_POPUP_CLOSE");
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        Callback::Of(*this, &FoundTreasureUIController::CloseUI));
}
