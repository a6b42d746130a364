#pragma once
// Agnes's small overlay: in her chosen dress with a hint in a speech bubble (the building
// information, collection and photo panels), or asking a yes/no question over a dimmed screen
// (after a treasure quiz: back to the world?). One per scene that has the overlay, registered in
// `_instance` while that scene is loaded.

#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/SceneInstance.h"

class Animation;
class Button;
class Image;
class Text;
class SpriteManager;

class AgnesUIController : public RegisteredInstance<AgnesUIController> {
  public:
    // The scene's sprite list, for the portraits (given by the scene that builds it).
    Ref<SpriteManager> _sprites;

    static constexpr const char* kAppearClip = "Agnes_Appear";

    // Set up by AgnesUIPrefab.
    Ref<Animation> _ani;
    Ref<Image> agnesImage;
    Ref<Text> agnesText;
    Ref<Button> _buttonNo, _buttonYes;
    Ref<Image> _background;  // the dimmer, on only in the question form

    void Awake() override;
    void Start() override;

    // The hint form; with isOn false it hides the overlay (and still registers its back handler).
    void SetAgensUI(bool isOn, int selectedDress, std::string_view text);
    // The question form, with Yes leaving for the world and No closing.
    void SetAgensUIWithButton(std::string_view text);
    void GoToWorld();
    void CloseUI();
    void BackButtonEvent();
    void BackButtonEventAgensUIWithButton();

  private:
    void SetAgnesPicture(int dress, bool smile);
    void SetButtonsShown(bool shown);
    void ResetPose();
};
