#pragma once
// The collection screen: what the treasures have won, in three tabs (music, dresses, the
// food, art and souvenir lists). Choosing another tab than Music ends a music preview and brings
// the scene's own music back, as closing does. One per world and play scene, registered in
// `_instance`.

#include <string_view>
#include <vector>

#include "data/Enums.h"
#include "platform/SceneInstance.h"
#include "ui/PanelController.h"
#include "world/SceneScreens.h"

class Button;
class Image;
class RectTransform;

class CollectionUIController : public RegisteredInstance<CollectionUIController, PanelController> {
  public:

    static CollectionUIController& Create(Node& parent);

    void Start() override;

    void SetOnUI();
    void SetTapUI(int index);
    void SetOnAngnePopUp(bool isOn, std::string_view text);
    void CloseUI();
    void BackButtonEvent() { CloseUI(); }
    // Every music, dress, food, art and souvenir flag set; saved with the next save.
    void UnlockAll();
    Enums::CollectionType GetShownTab() const { return _type; }

    // The screens around it, given by its scene.
    SceneScreens _screens;
    Enums::CollectionType _type = Enums::CollectionType::Music;
    Node* _hideUI = nullptr;
    Button* _closeButton = nullptr;
    RectTransform* _closeButtonRect = nullptr;
    std::vector<Button*> _buttonObject;
    std::vector<Node*> _buttonSelectObject;
    std::vector<Image*> _notiImages;
    std::vector<Node*> _contentObjectList;
    Button* _cheatButton = nullptr;

  private:
    // The scene's own music: the lobby piece on the world map, the country's on the board.
    void PlaySceneMusic() const;
    void RefreshTabs();
};
