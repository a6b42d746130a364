#include "scenes/LanguageShowcase.h"

#include "app/LanguageSelectPrefab.h"
#include "app/LanguageSelectUIController.h"
#include "localization/LocalizationManager.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"
#include "ui/UiKit.h"

void LanguageShowcase::Build() {
    // The title scene's start-up is skipped here; the list needs the language it would have chosen.
    LocalizationManager::GetSharedInstance().LoadStartUpLanguage();
    Node& canvas = Node::Create("Canvas");
    canvas.AddComponent<Canvas>().sortingOrder = 10;
    canvas.AddComponent<RectTransform>().Stretch();
    Node& dim = UiKit::Fill(canvas, "Dimmer");
    UiKit::Picture(dim, "Backdrop", "Sprites/UI/Loading_Background", {0, 0}, {750, 1334});
    Node& window = UiKit::Child(canvas, "Window", {0, 0}, {560, 860});
    UiKit::Picture(window, "Panel", "Sprites/UI/Panel", {0, 0}, {560, 860}, true);
    LanguageSelectPrefab::Create(window);
    canvas.AddComponent<LanguageShowcase>();
}

void LanguageShowcase::Start() {
    if (LanguageSelectUIController::_instance) LanguageSelectUIController::_instance->SetOnUI();
}
