#include "ui/LoadingDots.h"

#include <string>

#include "localization/LocalizationManager.h"

bool LoadingDots::Step(float deltaTime) {
    refreshTime -= deltaTime;
    if (refreshTime >= 0) return false;
    index = (index + 1) % 4;
    refreshTime = kRefreshTime;
    return true;
}

void LoadingDots::ShowOn(Text* label) const {
    if (!label) return;
    auto& localization = LocalizationManager::GetSharedInstance();
    const std::string word = localization.GetLocalizedString("Loading_Text").value_or("");
    localization.SetUIText(word + std::string(static_cast<size_t>(index), '.'), label, false);
}
