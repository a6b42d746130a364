#include "app/RestoreConfirmation.h"

#include <memory>

#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/Debug.h"
#include "ui/PopupUIController.h"

namespace {
std::string Say(std::string_view id) {
    return LocalizationManager::GetSharedInstance().GetLocalizedString(id).value_or("");
}
}  // namespace

std::string RestoreConfirmation::CountryName(int clearCountry) {
    if (clearCountry == -1) return "None";
    if (clearCountry >= 0 && clearCountry <= 6) return Say("Country_" + std::to_string(clearCountry));
    return Say("Country_7");
}

std::string RestoreConfirmation::Text(int clearCountry) {
    return Say("Pop_Caution_Data") + "\n" + Say("Pop_Restore_Data_Info") + "\n" + CountryName(clearCountry);
}

bool RestoreConfirmation::Show(std::vector<std::uint8_t> bytes, std::function<void()> onYes,
                               std::function<void()> onNo) {
    PlayerStatistics record;
    std::string error;
    if (!GameData::ByteArrayToObject(bytes, record, error)) {
        Debug::LogError("RestoreConfirmation: the backup is not a progress record: " + error);
        return false;
    }
    PopupUIController* popup = PopupUIController::_instance.Get();
    if (!popup) return false;
    auto kept = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
    auto no = [onNo] {
        if (onNo) onNo();
    };
    popup->SetOnPopupUI(
        Say("Pop_Caution_Title"), Text(static_cast<int>(record._clearCountry)), Say("Button_Yes"), Say("Button_No"),
        [kept, onYes] {
            GameData::OverwriteData(*kept);
            if (onYes) onYes();
        },
        no, no);
    return true;
}
