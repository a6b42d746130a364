#pragma once
// The building encyclopedia: a tab per country with a grid of cards, one per building from the
// small house to the landmark. Found buildings show their picture and name and open their detail;
// the others are grey, and Agnes says which country and level they still need. A country's grid is
// built the first time its tab shows in the open panel (its pictures are large and most scenes
// never open it) and only revealed afterwards (FindNewBuilding). One per world and play scene,
// registered in `_instance`.

#include <array>
#include <vector>

#include "data/Constants.h"
#include "data/Enums.h"
#include "platform/SceneInstance.h"
#include "platform/Sprite.h"
#include "ui/PanelController.h"
#include "world/SceneScreens.h"

class BuildingItemController;
class Button;
class Node;
class RectTransform;
class ScrollRect;
class Text;

class BuildingInfoController : public RegisteredInstance<BuildingInfoController, PanelController> {
  public:

    static BuildingInfoController& Create(Node& parent);

    void Start() override;

    void SetOnUI();
    void CloseUI();
    void BackButtonEvent() { CloseUI(); }
    // A merge reached a tier never found in the played country: card `tier` (the building of tier
    // `tier` + 1) shows its name and colour.
    void FindNewBuilding(int tier);
    void SetTapUI(int index);
    void SetOnAngnePopUp(bool isOn, std::string_view text);
    // What pressing card (countryIndex, buildingIndex) does: Agnes's notice or the detail.
    void PressBuilding(int countryIndex, int buildingIndex);

    // The picture of building `buildingIndex` of slot `countryIndex`, empty outside the lists.
    static SpritePtr GetBuildingSprite(int countryIndex, int buildingIndex);
    // Agnes's line for a building not found yet, "*" the country and "@" the level.
    static std::string LockedNotice(int countryIndex, int buildingIndex);

    // The screens around it, given by its scene.
    SceneScreens _screens;
    Enums::PlayCountryType _countryType = Enums::PlayCountryType::UnitedKingdom;
    Button* _closeButton = nullptr;
    RectTransform* _closeButtonRect = nullptr;
    std::vector<Button*> _buttonObject;
    std::vector<Node*> _butteonSelectedObject;
    std::vector<RectTransform*> _contentObjectList;
    // A list per country, empty until that country's grid is built.
    std::vector<std::vector<BuildingItemController*>> _buildingItemList;
    ScrollRect* _scrollView = nullptr;
    Node* _hideUI = nullptr;
  private:
    // Once opened, showing a tab builds its grid first, so the panel never shows an empty one.
    bool _isOpened = false;
    // The cards of country `slot`, once: the grid's rows need its pictures' heights.
    void BuildGrid(size_t slot);
    bool IsWorldScene() const;
};
