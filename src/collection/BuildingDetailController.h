#pragma once
// The detail of one found building: its picture, name and description, laid out top to bottom a
// frame after it opens (the description's height is known then) and scrolling when it is longer
// than the screen, with buttons to the building's encyclopedia article and video. Opened from the
// encyclopedia's cards and from the landmark result. One per world and play scene, registered in
// `_instance`.

#include <string>

#include "platform/SceneInstance.h"
#include "ui/PanelController.h"
#include "world/SceneScreens.h"

class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;

class BuildingDetailController : public RegisteredInstance<BuildingDetailController, PanelController> {
  public:

    static BuildingDetailController& Create(Node& parent);

    void Start() override;

    void SetOnUI(int countryIndex, int buildingIndex, bool isResult);
    void BackButtonEvent();
    void CloseUI();
    void OpenWikiURL();
    void OpenYoutubeURL();
    // Stacks picture, explanation and buttons under each other and sizes the scrolling content.
    void ApplyHeightLayout();

    // The screens around it, given by its scene (the result it goes back to).
    SceneScreens _screens;
    Button* _closeButton = nullptr;
    RectTransform* _closeButtonRect = nullptr;
    RectTransform* _content = nullptr;
    ScrollRect* _scrollView = nullptr;
    Image* _buildingImage = nullptr;
    Text* _buildingName = nullptr;
    Node* _buildingNameImage = nullptr;
    Text* _buildingCountry = nullptr;
    Text* _buildingDescription = nullptr;
    RectTransform* _explanationObject = nullptr;
    Image* _explanationBackground = nullptr;
    RectTransform* _bottomObject = nullptr;
    Node* _moreText = nullptr;
    Image* _pictureGlow = nullptr;
    // The pictures are small renders; the detail shows them larger than the cards do.
    static constexpr float kPictureScale = 1.25f;
    Button* _wikiButton = nullptr;
    Button* _youtubeButton = nullptr;
    int _countryIndex = 0;
    int _buildingIndex = 0;
    bool _isResult = false;
    int _heightGap = -30;

  private:
    Routine HeightLayoutRoutine();
    void OpenAddress(const std::string& id, const char* eventName);
};
