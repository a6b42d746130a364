// The pause panel's prefab: a window with back to the board, restart, leave and settings, and a
// close cross in the screen's top-right corner.
#include "board/InGamePauseUIController.h"
#include "board/PlayUiKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiKit.h"

InGamePauseUIController& InGamePauseUIController::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "InGamePauseUI");
    Node& window = PlayUiKit::Window(root, {600, 740}, "Pause_Title");
    UiKit::Picture(window, "Icon", "Sprites/InGame/Icon_Pause", {0, 212}, {90, 90});
    constexpr Vector2 kButton{420, 104};
    Button& resume =
        UiKit::LocalizedPill(window, "Button_Continue", "Pause_Continue", true, {0, 90}, kButton);
    Button& restart =
        UiKit::LocalizedPill(window, "Button_Restart", "Pause_Restart", false, {0, -30}, kButton);
    Button& world =
        UiKit::LocalizedPill(window, "Button_GoToMain", "Pause_World", false, {0, -150}, kButton);
    Button& setting =
        UiKit::LocalizedPill(window, "Button_Setting", "Pause_Setting", false, {0, -270}, kButton);

    Image& crossFace = UiKit::Picture(root, "Button_Close", "Sprites/UI/Button_Close", {-64, -67}, {96, 96});
    auto* crossRect = crossFace.node().GetComponent<RectTransform>();
    crossRect->anchorMin = crossRect->anchorMax = {1, 1};
    crossFace.raycastTarget = true;
    Button& cross = crossFace.node().AddComponent<Button>();

    auto& controller = root.AddComponent<InGamePauseUIController>();
    PanelController::AddPanelClips(root, &window);
    controller._closeButton = &cross;
    controller._closeButtonRect = crossRect;
    controller._restartButton = &restart;
    controller._goToMainButton = &world;
    controller._settingButton = &setting;
    // The big resume button closes the panel too.
    resume.AddListener([&controller] { controller._closeButton->Invoke(); });
    return controller;
}
