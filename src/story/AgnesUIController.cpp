#include "story/AgnesUIController.h"

#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/SceneManager.h"
#include "platform/Tween.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "art/SpriteManager.h"
#include "ui/AndroidBackButtonManager.h"

namespace {

using Callback = AndroidBackButtonManager::VoidCallback;

void PlaceAtOrigin(Node& node) {
    if (auto* rect = node.GetComponent<RectTransform>()) rect->anchoredPosition = {0, 0};
}

}  // namespace

void AgnesUIController::Awake() {
    PlaceAtOrigin(node());
    node().SetActive(false);
}

void AgnesUIController::Start() {
    if (Button* no = _buttonNo.Get()) no->AddListener([this] { CloseUI(); });
    if (Button* yes = _buttonYes.Get()) yes->AddListener([this] { GoToWorld(); });
}

void AgnesUIController::SetAgensUI(bool isOn, int selectedDress, std::string_view text) {
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &AgnesUIController::BackButtonEvent));
    if (Image* dimmer = _background.Get()) dimmer->SetEnabled(false);
    if (Animation* animation = _ani.Get()) animation->SetEnabled(true);
    SetButtonsShown(false);
    ResetPose();
    if (isOn) {
        PlaceAtOrigin(node());
        SetAgnesPicture(selectedDress, false);
        LocalizationManager::GetSharedInstance().SetUIText(text, agnesText.Get(), false);
    }
    node().SetActive(isOn);
    if (isOn) {
        if (Animation* animation = _ani.Get()) animation->Play(kAppearClip);
    }
}

void AgnesUIController::SetAgensUIWithButton(std::string_view text) {
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &AgnesUIController::BackButtonEventAgensUIWithButton));
    if (Image* dimmer = _background.Get()) dimmer->SetEnabled(true);
    if (Animation* animation = _ani.Get()) animation->SetEnabled(false);
    ResetPose();
    PlaceAtOrigin(node());
    SetAgnesPicture(GameData::GetSeletedDress(), true);
    LocalizationManager::GetSharedInstance().SetUIText(text, agnesText.Get(), false);
    SetButtonsShown(true);
    node().SetActive(true);
}

void AgnesUIController::GoToWorld() {
    GameData::ClearPrevData();
    GameData::SetNextScene(Enums::SceneType::WORLD_SCENE);
    SceneManager::LoadSceneAsync(static_cast<int>(Enums::SceneType::LOADING_SCENE));
}

void AgnesUIController::CloseUI() {
    if (Image* dimmer = _background.Get()) dimmer->SetEnabled(false);
    SetButtonsShown(false);
    node().SetActive(false);
    auto& back = AndroidBackButtonManager::GetSharedInstance();
    back.RemoveBackButtonEvent(Callback::Of(*this, &AgnesUIController::BackButtonEvent));
    back.RemoveBackButtonEvent(Callback::Of(*this, &AgnesUIController::BackButtonEventAgensUIWithButton));
}

void AgnesUIController::BackButtonEvent() {
    CloseUI();
}

void AgnesUIController::BackButtonEventAgensUIWithButton() {
    CloseUI();
}

void AgnesUIController::SetAgnesPicture(int dress, bool smile) {
    Image* image = agnesImage.Get();
    SpriteManager* sprites = _sprites.Get();
    if (!image || !sprites) return;
    image->sprite = sprites->GetAgnesCostumeSprite(
        dress, smile ? Enums::ExpressionType::Smile : Enums::ExpressionType::Normal);
    image->SetNativeSize();
}

void AgnesUIController::SetButtonsShown(bool shown) {
    if (Button* no = _buttonNo.Get()) no->node().SetActive(shown);
    if (Button* yes = _buttonYes.Get()) yes->node().SetActive(shown);
}

void AgnesUIController::ResetPose() {
    // Stops the entrance half-way and rewinds it to its first frame.
    Tween::Kill(node());
    node().transform.SetLocalScale(Vector3(1.0f));
}
