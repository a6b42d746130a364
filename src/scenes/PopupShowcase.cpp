#include "scenes/PopupShowcase.h"

#include "localization/LocalizationManager.h"
#include "ui/BlurController.h"
#include "ui/PopupUIController.h"

void PopupShowcase::Start() {
    if (BlurController::_instance) BlurController::_instance->BlurOnOff(true);
    if (!PopupUIController::_instance) return;
    auto& localization = LocalizationManager::GetSharedInstance();
    auto text = [&](std::string_view id) { return localization.GetLocalizedString(id).value_or(""); };
    PopupUIController::_instance->SetOnPopupUI(text("Pop_Quit_Title"), text("Pop_Quit_Text"), text("Button_Yes"),
                                               text("Button_No"), nullptr, nullptr, nullptr);
}
