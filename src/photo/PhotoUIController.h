#pragma once
// The photo album: one polaroid slot per country with the photo taken there, its date and, once
// the slot is tapped, a selection marker and a share button. Every opening reads the photo files
// again. Opened from the world screen, the play screen and the capture panel, and gives the
// opener back its interface on close. One per scene that holds it, reached through `_instance`.

#include <string>
#include <vector>

#include "platform/SceneInstance.h"
#include "ui/PanelController.h"
#include "world/SceneScreens.h"

class Button;
class Node;
class RawImage;
class Text;

class PhotoUIController : public RegisteredInstance<PhotoUIController, PanelController> {
  public:
    // The size a slot's picture is made at before the decoder takes the file's own.
    static constexpr int kSlotPictureWidth = 200, kSlotPictureHeight = 323;

    static PhotoUIController& Create(Node& parent);

    // The screens around it, given by its scene.
    SceneScreens _screens;
    // Removes the "<Country>_ScreenShot.png.part" files that a capture cut short left behind.
    // Once at start-up, before any capture can be writing one.
    static void RemoveUnfinishedPhotos();

    void Start() override;

    void SetOnUI();
    void CloseUI();
    void BackButtonEvent();
    void RefreshPhoto();
    void CheckPhotos(int selectedPhoto);

    bool IsCaptureUI() const { return _isCaptureUI; }

    std::vector<Button*> _photoListButtons;
    std::vector<Node*> _selectedImages;
    std::vector<Node*> _notiMessage;
    std::vector<RawImage*> _tmpImage;
    std::vector<Button*> _shareButtons;
    std::vector<Text*> _dates;
    Button* _takePictureButton = nullptr;
    Button* _closeButton = nullptr;

  private:
    void FindSlotParts();
    // Shows the slot's photo and date; false (the no-photo text shown) when there is no readable file.
    bool LoadSlot(int slot);

    std::string _path;
    bool _isCaptureUI = false;
    bool _foundParts = false;
};
