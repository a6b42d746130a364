#pragma once
// The world screen laid over the globe: the browsed country's name and dots, the left and right
// buttons (also the arrow keys and a horizontal swipe) to browse the journey's countries, the play
// button (or the locked one for a country not open yet), the treasure notice with its countdown,
// the treasure marks over the globe, and the buttons to the other screens. Built by
// WorldMainPrefab; one per world scene, registered in `_instance` while the scene is loaded.

#include <array>
#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/SceneInstance.h"

class Animation;
class Button;
class CanvasGroup;
class DragSurface;
class Image;
class Text;
class TextLocalizationController;
class SpriteChangeController;
class RectTransform;
struct PointerEventData;

class WorldMainUIController : public RegisteredInstance<WorldMainUIController> {
public:
    // Opens the photo album (the world scene gives it).
    std::function<void()> _onPhotoLibrary;

    // Scene references, set by the prefab.
    Ref<RectTransform> _topUIAnchor, _bottomUIAnchor;
    Ref<Button> _buildingInfoButton, _shopButton, _collectionButton, _photoLibraryButton, _settingButton;
    Ref<Button> _countrySelectButton;
    Ref<Node> _playButtonObject;
    Ref<Button> _playButton;
    Ref<Node> _playLockButtonObject;
    Ref<Button> _playLockButton;
    Ref<Node> _playLockMessage;
    Ref<Animation> _buttonUnlockAni;
    Ref<SpriteChangeController> _buttonSpriteChangeCtrl;
    Ref<Text> _countryNameText;
    Ref<CanvasGroup> _countryNameUIGroup;
    std::vector<Ref<Image>> _countryIndexDotImage;
    Ref<Button> _adGiftButton;
    Ref<Button> _leftButton, _rightButton;
    Ref<Image> _swipeImage;
    Ref<Node> _agnesPopUp;
    Ref<Image> _buildingNotiImage, _collectionNotiImage;
    Ref<Node> _treasurePopupObject;
    Ref<Button> _treasurePopupButton;
    Ref<Text> _treasurePopupScript, _treasurePopupTimerText;
    Ref<Node> _treasureItemObject;
    std::vector<Ref<Node>> _treasureItemList;
    // The countdown each treasure mark shows.
    std::vector<Ref<Text>> _treasureItemTimerText;
    Ref<Button> _cheatDeleteButton;
    // The whole screen, for HideUI.
    Ref<Node> _rootObject;
    // The encyclopedia and the collection, given by the scene that holds them.
    std::function<void()> _openBuildingInfo, _openCollection;
    // The shop (on its world page) and the settings, given by the scene too.
    std::function<void()> _openShop, _openSettings;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetCountryButtonState(int index);
    void MoveRightCountry();
    void MoveLeftCountry();
    void MoveTreasureCountry();
    void SetTreasureUI();
    void SetOnOffUI(bool isOn);
    void HideUI(bool isHide);
    void SetTreasureTutorialOnOffUI(bool isOn);
    void SetTreasureTutorialCountryButtonState();
    int GetSelectedCountryIndex() const { return _selectedCountryIndex; }
    Node* GetAgnesPopUp() const { return _agnesPopUp.Get(); }
    void SetOnOffCountryName(bool /*isOn*/) {}
    void PlayCountrySelectButtonUnlockAction();

    // The swipe area's drag events.
    void OnBeginDrag(const PointerEventData& e);
    void OnDrag(const PointerEventData& e);
    void OnDragEnd(const PointerEventData& e);
    float GetDeltaX() const { return _deltaX; }

private:
    void WireButtons();
    void PlayButtonEvent();
    void PlayLockButtonEvent();
    void CheatDeleteEvent();
    void SetDots(int enabledDot);
    Routine UnlockAction();

    int _selectedCountryIndex = 0;
    float _oldPosX = 0;
    float _deltaX = 0;
    float _screenWidthRatio = 1;
    float ticktock = 0;
    int _treasureNotice = 0;
};
