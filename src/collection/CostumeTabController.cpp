#include "collection/CostumeTabController.h"

#include <string>

#include "audio/AudioManager.h"
#include "collection/CollectionUIController.h"
#include "data/Constants.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "art/SpriteManager.h"

namespace {

template <class T>
T* Part(Node& button, std::string_view path) {
    Node* node = button.Find(path);
    return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace

void CostumeTabController::Start() {
    TakeParts();
}

void CostumeTabController::TakeParts() {
    if (_started) return;
    _started = true;
    const size_t count = _costumeButtons.size();
    _costumeImages.assign(count, nullptr);
    _frameImages.assign(count, nullptr);
    _inUseImages.assign(count, nullptr);
    _inUseTexts.assign(count, nullptr);
    _lockImages.assign(count, nullptr);
    _customeNameList.clear();
    _selectedCostumeIndex = GameData::GetSeletedDress();
    auto& l10n = LocalizationManager::GetSharedInstance();
    for (size_t d = 0; d < count; ++d) {
        Node& button = _costumeButtons[d]->node();
        _costumeImages[d] = Part<Image>(button, "Image");
        _frameImages[d] = Part<Image>(button, "Image_InUse");
        _inUseImages[d] = Part<Image>(button, "Image_InUse/Image_selected");
        _inUseTexts[d] = Part<Text>(button, "Image_InUse/Image_selected/Text");
        _lockImages[d] = button.Find("Image_Lock");
        _customeNameList.push_back(l10n.GetLocalizedString("Collect_Costume" + std::to_string(d + 1)).value_or(""));
        const int index = static_cast<int>(d);
        _costumeButtons[d]->AddListener([this, index] { PressCostume(index); });
    }
    CheckCostumes();
}

bool CostumeTabController::IsFound(int index) const {
    if (index == 0) return true;  // her own dress, from the start
    return GameData::IsFound(Enums::CollectionRewardType::Costume, index);
}

void CostumeTabController::ShowLarge(int index) {
    if (_selectedCostumeImage) {
        SpritePtr picture;
        if (auto* sprites = SpriteManager::_instance.Get())
            picture = sprites->GetAgnesCostumeSprite(index, Enums::ExpressionType::Smile);
        _selectedCostumeImage->SetSprite(picture);
        _selectedCostumeImage->SetEnabled(picture && !picture->empty());
    }
    if (_selectedCostumeName && index >= 0 && static_cast<size_t>(index) < _customeNameList.size())
        LocalizationManager::GetSharedInstance().SetUIText(_customeNameList[static_cast<size_t>(index)],
                                                           _selectedCostumeName, false);
}

void CostumeTabController::CheckCostumes() {
    TakeParts();
    int worn = GameData::GetSeletedDress();
    if (worn < 0 || static_cast<size_t>(worn) >= _costumeButtons.size()) worn = 0;
    ShowLarge(worn);
    auto show = [](auto* part, bool on) {
        if (part) part->node().SetActive(on);
    };
    for (size_t d = 0; d < _costumeButtons.size(); ++d) {
        const bool found = IsFound(static_cast<int>(d));
        if (_costumeImages[d]) _costumeImages[d]->material = found ? "" : kGrayscale;
        show(_frameImages[d], false);
        show(_inUseImages[d], false);
        show(_inUseTexts[d], false);
        if (_lockImages[d]) _lockImages[d]->SetActive(!found);
        if (found) _costumeButtons[d]->interactable = true;
    }
    const auto w = static_cast<size_t>(worn);
    if (_costumeImages[w]) _costumeImages[w]->material.clear();
    if (_frameImages[w]) _frameImages[w]->material.clear();
    if (_inUseImages[w]) _inUseImages[w]->material.clear();
    show(_frameImages[w], true);
    show(_inUseImages[w], true);
    show(_inUseTexts[w], true);
    if (_lockImages[w]) _lockImages[w]->SetActive(false);
}

void CostumeTabController::PressCostume(int index) {
    AudioManager::GetSharedInstance().PlaySimpleSound("Sounds/New_Sound/COSTUME_CHANGE");
    if (index < 0 || static_cast<size_t>(index) >= _costumeButtons.size()) return;
    if (IsFound(index)) {
        ShowLarge(index);
        if (_frameImages[static_cast<size_t>(index)]) _frameImages[static_cast<size_t>(index)]->node().SetActive(true);
        _selectedCostumeIndex = index;
        GameData::SetSeletedDress(index);
        GameData::SaveData(false);
        CheckCostumes();
        return;
    }
    if (index == 0) return;
    auto& l10n = LocalizationManager::GetSharedInstance();
    const std::string line =
        LocalizationManager::ReplaceAll(l10n.GetLocalizedString("Collect_Notice1").value_or(""), "*",
                                        l10n.GetCountryName(Constants::GetCountryType(index - 1)));
    if (auto* screen = CollectionUIController::_instance.Get()) screen->SetOnAngnePopUp(true, line);
}
