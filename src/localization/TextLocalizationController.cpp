#include "localization/TextLocalizationController.h"

#include "localization/LocalizationManager.h"
#include "platform/ui/Text.h"

void TextLocalizationController::Start() {
    if (_text) return;
    TakeOwnLabel();
    LocalizationManager::GetSharedInstance().SetLabelLocalization(_localizationId, _text.Get(), _isRegular);
}

void TextLocalizationController::SetLocalizationString(std::string_view id) {
    if (!_text) TakeOwnLabel();
    _localizationId = id;
    LocalizationManager::GetSharedInstance().SetLabelLocalization(_localizationId, _text.Get(), _isRegular);
}

void TextLocalizationController::SetLocalizationStringWithReplace(std::string_view id,
                                                                  std::string_view oldValue,
                                                                  std::string_view newValue) {
    if (!_text) TakeOwnLabel();
    _localizationId = id;
    LocalizationManager::GetSharedInstance().SetLabelLocalizationWithReplace(_localizationId, _text.Get(),
                                                                             oldValue, newValue, _isRegular);
}

void TextLocalizationController::TakeOwnLabel() {
    _text = node().GetComponent<Text>();
}
