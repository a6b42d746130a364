#include "photo/PhotoUIController.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "audio/AudioManager.h"
#include "board/PlaySceneUIController.h"
#include "data/Constants.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "photo/CaptureUIController.h"
#include "photo/ShareActionController.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "story/AgnesUIController.h"
#include "ui/AndroidBackButtonManager.h"
#include "world/WorldMainUIController.h"

namespace {

constexpr const char* kTapSound = "Sounds/New_Sound/UI_BUTTON_TOUCH";
using Callback = AndroidBackButtonManager::VoidCallback;

void PlaySound(const char* path) {
    AudioManager::GetSharedInstance().PlaySimpleSound(path);
}

void SetShown(Node* node, bool on) {
    if (node) node->SetActive(on);
}

template <class T>
void SetShown(T* component, bool on) {
    if (component) component->node().SetActive(on);
}

template <class T>
T* At(const std::vector<T*>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : nullptr;
}

// The whole file, or nothing when it cannot be read.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
    // Through the one reader: a folder or a huge file in the photo's place is refused, not thrown on.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    auto text = Resources::ReadFile(path);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

}  // namespace

void PhotoUIController::RemoveUnfinishedPhotos() {
    for (int slot = 0; slot < Constants::COUNTRY_COUNT; ++slot) {
        const std::string part = CaptureUIController::PhotoPath(slot) + ".part";
        std::error_code ec;
        if (std::filesystem::is_regular_file(part, ec) && std::filesystem::remove(part, ec))
            Debug::Log("Photo album: removed " + part + ", a photo whose writing was cut short");
    }
}

void PhotoUIController::FindSlotParts() {
    if (_foundParts) return;
    _foundParts = true;
    _selectedImages.clear();
    _notiMessage.clear();
    _tmpImage.clear();
    _shareButtons.clear();
    _dates.clear();
    for (Button* slot : _photoListButtons) {
        Node* n = slot ? &slot->node() : nullptr;
        auto find = [n](const char* path) { return n ? n->Find(path) : nullptr; };
        Node* photo = find("Image/Photo");
        Node* share = find("ShareButton");
        Node* date = find("Text_Date");
        _selectedImages.push_back(find("Image_Selected"));
        _notiMessage.push_back(find("Text_Noti"));
        _tmpImage.push_back(photo ? photo->GetComponent<RawImage>() : nullptr);
        _shareButtons.push_back(share ? share->GetComponent<Button>() : nullptr);
        _dates.push_back(date ? date->GetComponent<Text>() : nullptr);
    }
}

void PhotoUIController::Start() {
    FindSlotParts();
    for (int i = 0; i < static_cast<int>(_photoListButtons.size()); ++i) {
        SetShown(At(_selectedImages, i), false);
        SetShown(At(_notiMessage, i), false);
        SetShown(At(_shareButtons, i), false);
        LoadSlot(i);
        if (Button* slot = At(_photoListButtons, i))
            slot->AddListener([this, i] {
                PlaySound(kTapSound);
                CheckPhotos(i);
            });
        if (Button* share = At(_shareButtons, i))
            share->AddListener([i] {
                PlaySound(kTapSound);
                ShareActionController::ShareActionWithScreenShot("", "", CaptureUIController::PhotoPath(i));
            });
    }
    if (_takePictureButton)
        _takePictureButton->AddListener([this] {
            PlaySound(kTapSound);
            if (_screens.play.session) Debug::Log("PhotoUIController: take picture");
        });
    if (_closeButton)
        _closeButton->AddListener([this] {
            PlaySound(kTapSound);
            CloseUI();
        });
    CloseOnStart();
}

bool PhotoUIController::LoadSlot(int slot) {
    _path = CaptureUIController::PhotoPath(slot);
    RawImage* photo = At(_tmpImage, slot);
    Text* date = At(_dates, slot);
    std::error_code ec;
    bool loaded = false;
    if (std::filesystem::exists(_path, ec)) {
        Texture2D picture(kSlotPictureWidth, kSlotPictureHeight);
        std::string why;
        const auto bytes = ReadFile(_path);
        if (!bytes) {
            Debug::LogWarning("Photo album: cannot read " + _path);
        } else if (!picture.LoadImage(*bytes, &why)) {
            Debug::LogWarning("Photo album: " + _path + " is not a readable photo (" + why + ")");
        } else {
            if (photo) {
                photo->texture = picture.ToSprite(_path);
                photo->color = Color::White();
            }
            const std::string stored = GameData::GetPhotoDate(static_cast<Enums::Country>(slot));
            SetShown(date, true);
            if (date && !stored.empty()) date->text = stored.substr(0, 10);
            loaded = true;
        }
    }
    if (!loaded) {
        if (photo) photo->texture.reset();
        SetShown(At(_notiMessage, slot), true);
        SetShown(date, false);
        SetShown(photo, false);
    }
    return loaded;
}

void PhotoUIController::RefreshPhoto() {
    FindSlotParts();
    for (int i = 0; i < static_cast<int>(_photoListButtons.size()); ++i) {
        if (!LoadSlot(i)) continue;
        SetShown(At(_notiMessage, i), false);
        SetShown(At(_tmpImage, i), true);
        Debug::Log("System.IO.File.Exist");
    }
}

void PhotoUIController::SetOnUI() {
    SetOnPanel(true);
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &PhotoUIController::BackButtonEvent));
    RefreshPhoto();
    // A new opening starts with nothing selected.
    for (int i = 0; i < static_cast<int>(_photoListButtons.size()); ++i) {
        SetShown(At(_selectedImages, i), false);
        SetShown(At(_shareButtons, i), false);
    }
    auto* capture = CaptureUIController::_instance.Get();
    if (auto* world = _screens.world.Get()) {
        _isCaptureUI = false;
        SetShown(_takePictureButton, false);
        world->HideUI(true);
    } else if (capture && capture->IsPanelShown()) {
        _isCaptureUI = true;
        SetShown(_takePictureButton, false);
        capture->HideUI(true);
    } else {
        _isCaptureUI = false;
        if (auto* screen = _screens.play.screen.Get()) screen->SetOnOffMainUI(false);
    }
    _screens.BlurScene(true);
}

void PhotoUIController::CloseUI() {
    ClosePanel();
    auto* capture = CaptureUIController::_instance.Get();
    if (auto* world = _screens.world.Get()) {
        world->HideUI(false);
    } else if (_isCaptureUI && capture) {
        capture->HideUI(false);
    } else if (auto* screen = _screens.play.screen.Get()) {
        screen->SetOnOffMainUI(true);
    }
    _isCaptureUI = false;
    // Closing (rather than re-showing it hidden) also takes its back-key handler away.
    if (auto* agnes = _screens.agnes.Get()) agnes->CloseUI();
    _screens.BlurScene(false);
    PlaySound("Sounds/New_Sound/UI_POPUP_CLOSE");
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        Callback::Of(*this, &PhotoUIController::BackButtonEvent));
}

void PhotoUIController::BackButtonEvent() {
    CloseUI();
}

void PhotoUIController::CheckPhotos(int selectedPhoto) {
    for (int i = 0; i < static_cast<int>(_photoListButtons.size()); ++i) {
        if (i == selectedPhoto) continue;
        SetShown(At(_selectedImages, i), false);
        SetShown(At(_shareButtons, i), false);
    }
    if (LoadSlot(selectedPhoto)) {
        SetShown(At(_notiMessage, selectedPhoto), false);
        SetShown(At(_tmpImage, selectedPhoto), true);
        SetShown(At(_selectedImages, selectedPhoto), true);
        SetShown(At(_shareButtons, selectedPhoto), true);
        SetShown(At(_dates, selectedPhoto), true);
        return;
    }
    SetShown(At(_selectedImages, selectedPhoto), false);
    SetShown(At(_shareButtons, selectedPhoto), false);
    auto* agnes = _screens.agnes.Get();
    if (!agnes) return;
    const auto& loc = LocalizationManager::GetSharedInstance();
    const std::string text =
        LocalizationManager::ReplaceAll(loc.GetLocalizedString("Collect_Notice2").value_or(""), "*",
                                        loc.GetCountryName(Constants::GetCountryType(selectedPhoto)));
    agnes->SetAgensUI(true, GameData::GetSeletedDress(), text);
}
