#pragma once
#include <functional>
// The language list of the settings panel's Language tab: eight buttons in language-index order
// and a marker on the current one. Choosing a language loads it and reloads the running scene so
// that every screen is rebuilt in it; a game in progress comes back on the same board. One per
// scene that holds the settings panel, registered in `_instance` while that scene is loaded.

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/SceneInstance.h"

class Button;
class RectTransform;
class Text;

class LanguageSelectUIController : public RegisteredInstance<LanguageSelectUIController> {
  public:

    // Set up with the screen (LanguageSelectPrefab).
    Ref<Text> _languageText;
    std::vector<Ref<Button>> _languageButton;
    Ref<RectTransform> _selectedImage;

    void Start() override;

    // Shows the list for the current language.
    void SetOnUI();
    // What button `index` does.
    void SelectLanguage(int index);

  private:
    // Marker beside button `index`, and that button drawn as the chosen one.
    void ShowSelection(int index);
    // The please-wait overlay while the scene reloads, where the scene has one.
    void ShowSystemLoading();
    // The running board as an undo snapshot, so the reloaded scene comes back on it.
    void SaveCurrentBlockState();

  public:
    // How the scene that holds the list keeps its running board (the in-game scene hands in the
    // board's snapshot); nothing elsewhere.
    std::function<void()> _keepRunningBoard;
};
