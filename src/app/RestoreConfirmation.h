#pragma once
// The question asked when a fetched backup arrives: "Pop_Caution_Data", "Pop_Restore_Data_Info"
// and the last country the backup completed, with Yes restoring it over the device's progress
// and No keeping the device's. Used by the login panel and by the settings' sign-in. Stateless.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class RestoreConfirmation {
public:
    // The country line: "Country_0" to "Country_6" for slots 0 to 6, "Country_7" for any other
    // value but -1, and "None" for -1.
    static std::string CountryName(int clearCountry);
    // The popup's text for a backup whose last completed country is `clearCountry`.
    static std::string Text(int clearCountry);
    // Asks about `bytes` (a fetched progress record). Yes restores it (GameData::OverwriteData)
    // and then runs `onYes`; No and the back key run `onNo`. False, with nothing shown, when the
    // bytes hold no progress record or the scene has no popup.
    static bool Show(std::vector<std::uint8_t> bytes, std::function<void()> onYes, std::function<void()> onNo);
};
