#include "board/ItemCountUIController.h"

#include "audio/AudioManager.h"
#include "board/PlaySceneUIController.h"
#include "localization/LocalizationManager.h"
#include "platform/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/AndroidBackButtonManager.h"

namespace {

void PlaySound(std::string_view path) {
    AudioManager::GetSharedInstance().PlaySimpleSound(path);
}

using Callback = AndroidBackButtonManager::VoidCallback;

}  // namespace

void ItemCountUIController::Start() {
    if (_closeButton)
        _closeButton->AddListener([this] {
            PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
            CloseUI();
        });
    CloseOnStart();
}

void ItemCountUIController::SetOnUI(const std::vector<RewardItem>& rewards) {
    SetOnPanel(true);
    PlaySound("Sounds/SFX/UI_popup");
    for (Node* item : _itemObj) {
        if (item) item->SetActive(false);
    }
    const float y0 = _itemObj[0] ? _itemObj[0]->GetComponent<RectTransform>()->anchoredPosition.y : 0.0f;
    const float n = static_cast<float>(rewards.size());
    for (size_t i = 0; i < rewards.size(); ++i) {
        const auto type = static_cast<size_t>(rewards[i]._itemType);
        Node* item = type < _itemObj.size() ? _itemObj[type] : nullptr;
        if (!item) continue;
        item->SetActive(true);
        if (Node* label = item->Find("CountBgImage/Text")) {
            if (auto* text = label->GetComponent<Text>()) {
                if (LocalizationManager::HasInstance())
                    LocalizationManager::GetSharedInstance().SetUIText(
                        "+" + std::to_string(rewards[i]._count), text, false);
                else
                    text->SetText("+" + std::to_string(rewards[i]._count));
            }
        }
        item->GetComponent<RectTransform>()->anchoredPosition = {
            kItemSpacing * static_cast<float>(i) - 80.0f * (n - 1), y0};
        if (Node* effect = item->Find("ItemGetEffect")) {
            if (auto* particles = effect->GetComponent<ParticleEffect>()) particles->Play();
        }
    }
    if (PlaySceneUIController::_instance) PlaySceneUIController::_instance->RefreshItemCount();
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &ItemCountUIController::BackButtonEvent));
}

void ItemCountUIController::CloseUI() {
    ClosePanel();
    PlaySound("Sounds/New_Sound/UI_POPUP_CLOSE");
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        Callback::Of(*this, &ItemCountUIController::BackButtonEvent));
}
